#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/RectTransform.h"

// Components that scenes and templates fill in for the game logic to read. They do nothing of themselves.

/// The parts of a room that a shake moves.
class ShakeNode final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> SceneRoot;
    Engine::Ref<Engine::SceneObject> SceneRootCameraObj;
    Engine::Ref<Engine::Camera> SceneCamera;
};

/// The objects of a view that the game logic refers to.
class CommonView final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> GameObjects;
    std::vector<Engine::Ref<Engine::Transform>> Transforms;
    std::vector<Engine::Ref<Engine::SceneObject>> TimeAdaptEffects;
    std::vector<Engine::Ref<Engine::SceneObject>> CodeRefObjects;
};

class AnimationCurves final : public Engine::Component {
public:
    Engine::AnimationCurve Curve;
};

/// What the game logic keeps about a camera.
class CameraBehaviour final : public Engine::Component {
public:
    int32_t CameraType = 0;
    Engine::Ref<Engine::SceneObject> SortingGo;
    int32_t SortingOrder = 0;
    Engine::Vector3 DefaultPosition;
    Engine::Vector3 DefaultRoation;
    Engine::Value UserData;
    bool FullScreenState = false;
};

/// Its fields are reached by name only.
class UIOffset final : public Engine::Component {
    ENGINE_REFLECTABLE;

    static float calculatedOffsetY;

    Engine::Vector2 offset;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Vector2 originalPosition;
};

/// Names the class of the game logic that runs a panel.
class PanelBehaviour final : public Engine::Component {
public:
    std::string ClassName;
};

/// The atlases that a panel draws from.
class PanelManifest final : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> ReferencesAtlas;
};

/// How a prize wheel spins.
class TurntablePreset final : public Engine::Component {
public:
    std::vector<Engine::AnimationCurve> AnimationCurves;
    float Duration = 0;
    int32_t MinCircles = 0;
    int32_t MaxCircles = 0;
};

class UIDebugRaycastOutline final : public Engine::Component {
public:
    float LineThickness = 1;
    Engine::Color LineColor{1, 1, 1, 1};
};

/// Marks an element of a panel.
class UIElementNode final : public Engine::Component {
public:
    enum class EElementType { RichText, Text, Transform, Image, SlicedFilledImage, Button, Language, Help };
};

/// A component for the game logic to run routines on.
class BehaviourCoroutine final : public Engine::Component {};

/// Objects to be found by name or by place. A miss is a warning, and answers null.
class GameObjectList final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> CacheObjects;

    /// The first of that name that still exists.
    Engine::Ref<Engine::SceneObject> GetCacheObject(const std::string& name) const;
    Engine::Ref<Engine::SceneObject> GetCacheObject(int32_t index) const;
};
