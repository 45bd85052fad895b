#pragma once

#include "engine/scene/Transform.h"

namespace Engine {

/// Copies an object with its descendants, under `parent` and with the original's local pose. Components get the values
/// of their registered fields and properties: assets are shared, and references into the original lead into the copy,
/// unless they lie inside a record. They wake once all of it stands. A component whose class is not registered is an
/// `ArgumentError`.
Ref<SceneObject> Duplicate(const SceneObject& original, Ref<Transform> parent = nullptr);

}  // namespace Engine
