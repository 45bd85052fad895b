#pragma once

#include "engine/anim/AnimationClip.h"

namespace Engine {

class Animator;

struct AnimatorStateInfo {
    std::string Name;
    float Length = 0;          ///< Of the state's clip, in seconds.
    float NormalizedTime = 0;  ///< How many times that length has been played.
};

/// Hears when an animator enters and leaves the state that holds it. A subclass must be registered: every animator
/// makes a copy of its own, from the registered fields. An animator has one layer, so `layerIndex` is 0.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

    std::shared_ptr<StateBehaviour> Clone();
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;  ///< May be null.
    std::string Next;                     ///< The state that follows when the clip has played once; empty to stay.
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;
};

/// The states of an animator, which begins in the first.
class AnimatorController final : public Asset {
public:
    std::vector<AnimatorState> States;
};

}  // namespace Engine
