#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/gfx/Camera.h"
#include "engine/kit/KestoAnimation.h"
#include "engine/plugins/SkeletonAnimation.h"
#include "engine/scene/Transform.h"
#include "shell/fish/FishCollider.h"
#include "shell/fish/FishSkelraIced.h"

/// What the templates of fish and cannons tell the game logic. These components do nothing themselves.
namespace Fish {

/// How a fish is turned to follow its path.
class FishAdapter final : public Engine::Component {
public:
    bool RotateWhenMoving = false;
    bool TurnWhenMoving = false;
    bool TurnWhenBegin = false;
    Engine::Vector3 TurnAngles;
};

/// Marks a point that UI is attached to, or that is fired at.
class FishAnchor final : public Engine::Component {};

class FishCamera final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Camera>> Cameras;
};

/// Says which fish this is and where it came from, for debugging.
class FishDubug final : public Engine::Component {
public:
    int32_t FishConfigId = 0;
    int32_t FishGUID = 0;
    int64_t PathVirtualId = 0;
    int32_t PathId = 0;
    std::string TrackName;
    double EnterTime = 0;
};

/// The parts of a fish.
class FishView final : public Engine::Component {
public:
    enum class EMadeType : int32_t { Fish2D = 1, Fish3D = 2, FishSkelra = 3 };

    EMadeType MadeType{};  ///< None of the three until it is set.
    Engine::Ref<Engine::Transform> BoneRoot;
    Engine::Ref<FishAdapter> Adapter;
    Engine::Ref<Engine::Transform> ScaleCenter;
    Engine::Ref<FishAnchor> UIMark;
    Engine::Ref<FishCollider> Collider;
    std::vector<Engine::Ref<FishAnchor>> FireMarks;
    std::vector<Engine::Ref<Engine::Transform>> EffectExplosions;
    std::vector<Engine::Ref<FishCollider>> Colliders;
    std::vector<Engine::Ref<Engine::Transform>> EdgePoints;
    std::vector<Engine::Ref<Engine::Renderer>> Renderers;
    std::vector<Engine::Ref<Engine::Animator>> Animators;
    std::vector<Engine::Ref<Engine::KestoAnimation>> KestoAnimations;
    std::vector<Engine::Ref<Engine::PlayableDirector>> PlayableDirectors;
    std::vector<Engine::Ref<Engine::SkeletonAnimation>> SkeletonAnimations;
    std::vector<Engine::Ref<Engine::Camera>> Cameras;
    Engine::Ref<FishAnchor> maskMark;
    Engine::Ref<Fish::FishSkelraIced> FishSkelraIced;
};

/// The parts of a cannon.
class CannonView final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Muzzle;
    Engine::Ref<Engine::SceneObject> LaserPoint;
    std::vector<Engine::Ref<Engine::SceneObject>> Effects;
};

}  // namespace Fish
