/*
 * Declares components that turn calls from the engine into delegate calls, named events or a
 * stopped sound. The game logic fills in the public handlers and fields first; after that, the
 * engine's virtual calls, or animation events that reach a registered method, lead to them. Apart
 * from those settings, the only state kept is the sound reference that is looked up on waking.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/base/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/plugins/SoundMiddleware.h"
#include "engine/ui/PointerEvents.h"

// These pass what the engine tells them on to the game logic. A callback that is not set is skipped.

/// Relays the pointer, contacts and the steps of the frame.
class MonoBehaviourEvent final : public Engine::Component,
                                 public Engine::IDragHandler,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerUpHandler,
                                 public Engine::IPointerExitHandler,
                                 public Engine::IPointerClickHandler,
                                 public Engine::ISubmitHandler,
                                 public Engine::IContactHandler {
public:
    using PointerCallback = Engine::Delegate<void(const Engine::PointerEventData&)>;

    PointerCallback OnBeginDragCallback;
    PointerCallback OnEndDragCallback;
    PointerCallback OnDragCallback;
    PointerCallback OnPointerDownCallback;
    PointerCallback OnPointerUpCallback;
    PointerCallback OnPointerExitCallback;
    PointerCallback OnPointerClickCallback;
    // The 2D and the 3D physics have a pair each. A collision hands over its contact data,
    // read-only, while a trigger hands over the other collider itself, which the handler may
    // change.
    Engine::Delegate<void(const Engine::Collision2D&)> OnCollisionEnter2DCallback;
    Engine::Delegate<void(Engine::Collider2D&)> OnTriggerEnter2DCallback;
    Engine::Delegate<void(const Engine::Collision&)> OnCollisionEnterCallback;
    Engine::Delegate<void(Engine::Collider&)> OnTriggerEnterCallback;
    // These three take no arguments, so a handler that needs its object has to capture it.
    Engine::Delegate<void()> OnUpdateCallback;
    Engine::Delegate<void()> OnLateUpdateCallback;
    Engine::Delegate<void()> OnFixedUpdateCallback;
    // Has the same type as the pointer callbacks, so one handler can serve both a click and a
    // submit.
    PointerCallback OnSubmitCallback;

private:
    // Takes the data by reference, so a trigger's handler gets the engine's own collider and not a
    // copy. With an empty pack, as from `Update`, it calls the callback without arguments.
    static void Relay(const auto& callback, auto&... data) {
        if (callback) callback(data...);
    }

    // The overrides are private, so code that holds a `MonoBehaviourEvent` cannot fake an event
    // through it; virtual calls through a base still arrive here.
    void OnBeginDrag(const Engine::PointerEventData& data) override { Relay(OnBeginDragCallback, data); }
    void OnEndDrag(const Engine::PointerEventData& data) override { Relay(OnEndDragCallback, data); }
    void OnDrag(const Engine::PointerEventData& data) override { Relay(OnDragCallback, data); }
    void OnPointerDown(const Engine::PointerEventData& data) override { Relay(OnPointerDownCallback, data); }
    void OnPointerUp(const Engine::PointerEventData& data) override { Relay(OnPointerUpCallback, data); }
    void OnPointerExit(const Engine::PointerEventData& data) override { Relay(OnPointerExitCallback, data); }
    void OnPointerClick(const Engine::PointerEventData& data) override { Relay(OnPointerClickCallback, data); }
    void OnSubmit(const Engine::PointerEventData& data) override { Relay(OnSubmitCallback, data); }
    void OnCollisionEnter2D(const Engine::Collision2D& data) override { Relay(OnCollisionEnter2DCallback, data); }
    void OnTriggerEnter2D(Engine::Collider2D& other) override { Relay(OnTriggerEnter2DCallback, other); }
    void OnCollisionEnter(const Engine::Collision& data) override { Relay(OnCollisionEnterCallback, data); }
    void OnTriggerEnter(Engine::Collider& other) override { Relay(OnTriggerEnterCallback, other); }
    void Update() override { Relay(OnUpdateCallback); }
    void LateUpdate() override { Relay(OnLateUpdateCallback); }
    void FixedUpdate() override { Relay(OnFixedUpdateCallback); }
};

/// Turns an animation event into one of `EventCenter`, always with three arguments.
class AnimationCb final : public Engine::Component {
public:
    std::string EventName;  ///< Empty for none.
    Engine::Value Param1;
    Engine::Value Param2;
    Engine::Value Param3;

    // Takes no arguments: all that it sends comes from the fields, so they have to be set before
    // the animation event fires.
    void PostAnimationEvent() const;
};

/// Relays an animation event with the object that it carries, which may be null.
class AnimationEndCallback final : public Engine::Component {
public:
    using Handler = Engine::Delegate<void(Engine::Ref<Engine::Object>)>;

    // Refers to the stored handler itself, so the result shows a later `SetCallback` and must not
    // outlive the component.
    const Handler& Callback() const { return m_PlayEndCallback; }
    // Replaces the handler set before; an empty one turns the relay off.
    void SetCallback(Handler callback) { m_PlayEndCallback = std::move(callback); }

    void PlayEndCallback(Engine::Ref<Engine::Object> a) const;

private:
    Handler m_PlayEndCallback;
};

/// Relays the entering and leaving of an animator's state. Find it with `Animator::GetBehaviours`.
class AnimationStateBehavour final : public Engine::StateBehaviour {
public:
    using Handler =
        Engine::Delegate<void(Engine::Animator&, const Engine::AnimatorStateInfo&, int layerIndex, int32_t behavourId)>;

    // Goes to both handlers as their last argument. Behaviours that leave it at 0 cannot be told
    // apart by it.
    int32_t BehavourId = 0;
    Handler OnStateEnterEvent;
    Handler OnStateExitEvent;

private:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// Cuts off the middleware's sound on its object when it is disabled or destroyed.
class SonellEventBehavor final : public Engine::Component {
    // Looked up once, so a `SoundEvent` added to the object later is not picked up.
    void Awake() override { _event = GetComponent<Engine::SoundEvent>(); }
    void OnDisable() override { StopEvent(); }
    // An object that is disabled first and destroyed later asks for the stop twice.
    void OnDestroy() override { StopEvent(); }
    void StopEvent() const;

    Engine::Ref<Engine::SoundEvent> _event;
};

/// Relays its own destruction.
class UIDestroyCB final : public Engine::Component {
public:
    // Called from inside `OnDestroy`, so a handler must not count on this component afterwards.
    Engine::Delegate<void()> DestroyCB;

private:
    void OnDestroy() override;
};
