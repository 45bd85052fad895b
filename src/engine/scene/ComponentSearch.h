#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The object's first component of the registered type of that name, or of a subclass; null when there is none.
Ref<Component> FindComponentByTypeName(const SceneObject& object, const std::string& typeName);

}  // namespace Engine
