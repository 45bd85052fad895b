/*
 * Walks the components' types from their own class upwards until a name matches; a component whose
 * own class is unregistered is passed over.
 */
#include "engine/scene/ComponentSearch.h"

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

Ref<Component> FindComponentByTypeName(const SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.Components()) {
        for (const Type* type = FindType(typeid(*component)); type; type = type->Base()) {
            if (type->Name() == typeName) return component.get();
        }
    }
    return nullptr;
}

}  // namespace Engine
