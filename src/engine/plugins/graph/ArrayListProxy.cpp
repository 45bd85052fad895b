/*
 * Registers the list's name and items as fields, and `Add` and `Clear` as methods callable through
 * reflection.
 */
#include "engine/plugins/graph/ArrayListProxy.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

ENGINE_REFLECT(ArrayListProxy) {
    type.Base<Component>()
        .Field("referenceName", &ArrayListProxy::ReferenceName)
        .Field("items", &ArrayListProxy::Items)
        .Method("Add", &ArrayListProxy::Add)
        .Method("Clear", &ArrayListProxy::Clear);
}

}  // namespace Engine
