/*
 * Finds a root by name among those kept across scenes, or creates one and marks it as kept.
 */
#include "engine/scene/ModuleRoot.h"

#include "engine/scene/Scene.h"

namespace Engine {

Ref<SceneObject> ModuleRoot::Ensure(const std::string& name) {
    for (const auto& root : Scene::Roots()) {
        if (root->Name() == name && root->IsKeptAcrossScenes()) return root;
    }
    const auto root = SceneObject::Create(name);
    root->KeepAcrossScenes();
    return root;
}

}  // namespace Engine
