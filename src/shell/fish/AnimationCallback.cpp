#include "shell/fish/AnimationCallback.h"

#include "engine/reflect/Reflect.h"

using Fish::AnimationCallback;

void AnimationCallback::CallIfSet(const Callback& cb) {
    if (cb) cb();
}

ENGINE_REFLECT(Fish::AnimationCallback) {
    type.Base<Component>()
        .Method("OnAnimationCallback1", &AnimationCallback::OnAnimationCallback1)
        .Method("OnAnimationCallback2", &AnimationCallback::OnAnimationCallback2)
        .Method("OnAnimationCallback3", &AnimationCallback::OnAnimationCallback3)
        .Method("OnAnimationCallback4", &AnimationCallback::OnAnimationCallback4)
        .Method("OnAnimationCallback5", &AnimationCallback::OnAnimationCallback5);
}
