/*
 * Registers the component's settings by name on top of those of `Component`, so that reflection
 * can reach them.
 */
#include "engine/plugins/SkeletonAnimation.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

ENGINE_REFLECT(SkeletonAnimation) {
    type.Base<Component>()
        .Field("animationName", &SkeletonAnimation::AnimationName)
        .Field("loop", &SkeletonAnimation::Loop)
        .Field("timeScale", &SkeletonAnimation::TimeScale);
}

}  // namespace Engine
