#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays the states of a controller on its object, on game time, between the routines and the late updates.
/// Disabling it pauses it; when its object is switched off it starts over. Its callbacks may do anything to it.
class Animator final : public Component {
public:
    float Speed = 1;  ///< Below 0 it counts as 0.

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }

    /// Drops the state that it is in, without an exit, and leaves the pose as it is. With null it plays nothing.
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Goes to the start of that state at its next step. Without such a state it logs a warning.
    void Play(const std::string& stateName);

    /// Without a name while it is in no state.
    AnimatorStateInfo CurrentState() const;

    /// This animator's own copies of the behaviours that are a `T`, in the order of the states.
    template <class T>
    std::vector<Ref<T>> GetBehaviours() const {
        std::vector<Ref<T>> matches;
        for (const auto& state : _states) {
            for (const auto& behaviour : state->Behaviours) {
                if (T* match = dynamic_cast<T*>(behaviour.get())) matches.emplace_back(match);
            }
        }
        return matches;
    }

private:
    using State = std::shared_ptr<const AnimatorState>;
    using Notice = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&, int);

    /// One stay in a state. A step holds on to it, and gives up when it is no longer the animator's.
    struct Visit {
        State state;
        std::vector<ChannelBinding> bindings;
        double time = 0;
        double lap = 0;
        size_t nextEvent = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Rewind();
    void Step();
    void Enter(State state);
    void Advance(const std::shared_ptr<Visit>& visit);
    void SendEventsUpTo(float time, const std::shared_ptr<Visit>& visit);
    void Notify(Notice notice);

    std::shared_ptr<AnimatorController> _controller;
    std::vector<State> _states;
    State _wanted;
    std::shared_ptr<Visit> _visit;
};

}  // namespace Engine
