#include "shell/logic/Relays.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/EventCenter.h"

using namespace Engine;

void AnimationCb::PostAnimationEvent() const {
    if (!EventName.empty()) EventCenter::Trigger(EventName, {Param1, Param2, Param3});
}

void AnimationEndCallback::PlayEndCallback(Ref<Object> a) const {
    if (m_PlayEndCallback) m_PlayEndCallback(a);
}

void AnimationStateBehavour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    if (OnStateEnterEvent) OnStateEnterEvent(animator, stateInfo, layerIndex, BehavourId);
}

void AnimationStateBehavour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    if (OnStateExitEvent) OnStateExitEvent(animator, stateInfo, layerIndex, BehavourId);
}

void SonellEventBehavor::StopEvent() const {
    if (_event) _event->Stop(0);
}

void UIDestroyCB::OnDestroy() {
    if (DestroyCB) DestroyCB();
}

ENGINE_REFLECT(MonoBehaviourEvent) {
    using Relay = MonoBehaviourEvent;
    type.Base<Component>()
        .Field("OnBeginDragCallback", &Relay::OnBeginDragCallback)
        .Field("OnEndDragCallback", &Relay::OnEndDragCallback)
        .Field("OnDragCallback", &Relay::OnDragCallback)
        .Field("OnPointerDownCallback", &Relay::OnPointerDownCallback)
        .Field("OnPointerUpCallback", &Relay::OnPointerUpCallback)
        .Field("OnPointerExitCallback", &Relay::OnPointerExitCallback)
        .Field("OnPointerClickCallback", &Relay::OnPointerClickCallback)
        .Field("OnCollisionEnter2DCallback", &Relay::OnCollisionEnter2DCallback)
        .Field("OnTriggerEnter2DCallback", &Relay::OnTriggerEnter2DCallback)
        .Field("OnCollisionEnterCallback", &Relay::OnCollisionEnterCallback)
        .Field("OnTriggerEnterCallback", &Relay::OnTriggerEnterCallback)
        .Field("OnUpdateCallback", &Relay::OnUpdateCallback)
        .Field("OnLateUpdateCallback", &Relay::OnLateUpdateCallback)
        .Field("OnFixedUpdateCallback", &Relay::OnFixedUpdateCallback)
        .Field("OnSubmitCallback", &Relay::OnSubmitCallback);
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
    type.Base<Component>()
        .Property("Callback", &AnimationEndCallback::Callback, &AnimationEndCallback::SetCallback)
        .Method("PlayEndCallback", &AnimationEndCallback::PlayEndCallback);
}

ENGINE_REFLECT(AnimationStateBehavour) {
    type.Base<StateBehaviour>()
        .Field("BehavourId", &AnimationStateBehavour::BehavourId)
        .Field("OnStateEnterEvent", &AnimationStateBehavour::OnStateEnterEvent)
        .Field("OnStateExitEvent", &AnimationStateBehavour::OnStateExitEvent);
}

ENGINE_REFLECT(SonellEventBehavor) {
    type.Base<Component>();
}

ENGINE_REFLECT(UIDestroyCB) {
    type.Base<Component>().Field("DestroyCB", &UIDestroyCB::DestroyCB);
}
