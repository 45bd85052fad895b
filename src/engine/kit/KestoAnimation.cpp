/*
 * Registers the component for reflection, with its base and no fields.
 */
#include "engine/kit/KestoAnimation.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

ENGINE_REFLECT(KestoAnimation) {
    type.Base<Component>();
}

}  // namespace Engine
