/*
 * Forwards animation events, animator states and destruction to the handler or event name set on
 * each component, and stops a sound when its object goes. Each relay tests its target first and
 * does nothing if it is unset. The registrations at the end expose the plain data and the two
 * methods that can be called by name.
 */
#include "shell/logic/Relays.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/EventCenter.h"

using namespace Engine;

void AnimationCb::PostAnimationEvent() const {
    // A parameter left unset still takes its place in the list, so `Param3` is the third argument
    // even if the others are null.
    if (!EventName.empty()) EventCenter::Trigger(EventName, {Param1, Param2, Param3});
}

void AnimationEndCallback::PlayEndCallback(Ref<Object> a) const {
    if (m_PlayEndCallback) m_PlayEndCallback(a);
}

void AnimationStateBehavour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    // `BehavourId` goes along so that one handler set on several behaviours can tell them apart.
    if (OnStateEnterEvent) OnStateEnterEvent(animator, stateInfo, layerIndex, BehavourId);
}

void AnimationStateBehavour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    if (OnStateExitEvent) OnStateExitEvent(animator, stateInfo, layerIndex, BehavourId);
}

void SonellEventBehavor::StopEvent() const {
    // Null when the object had no `SoundEvent` on waking.
    if (_event) _event->Stop(0);
}

void UIDestroyCB::OnDestroy() {
    if (DestroyCB) DestroyCB();
}

// The callbacks are not registered, so that a copy of an object does not call those of its original.

ENGINE_REFLECT(MonoBehaviourEvent) {
    type.Base<Component>();
}

ENGINE_REFLECT(AnimationCb) {
    type.Base<Component>()
        .Field("EventName", &AnimationCb::EventName)
        .Field("Param1", &AnimationCb::Param1)
        .Field("Param2", &AnimationCb::Param2)
        .Field("Param3", &AnimationCb::Param3)
        .Method("PostAnimationEvent", &AnimationCb::PostAnimationEvent);
}

ENGINE_REFLECT(AnimationEndCallback) {
    type.Base<Component>().Method("PlayEndCallback", &AnimationEndCallback::PlayEndCallback);
}

ENGINE_REFLECT(AnimationStateBehavour) {
    type.Base<StateBehaviour>().Field("BehavourId", &AnimationStateBehavour::BehavourId);
}

ENGINE_REFLECT(SonellEventBehavor) {
    type.Base<Component>();
}

ENGINE_REFLECT(UIDestroyCB) {
    type.Base<Component>();
}
