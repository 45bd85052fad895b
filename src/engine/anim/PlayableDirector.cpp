#include "engine/anim/PlayableDirector.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

ENGINE_REFLECT(PlayableDirector) {
    type.Base<Component>();
}

}  // namespace Engine
