/*
 * Loads scenes, searches the objects of the World and queues messages for them. Load builds the
 * new scene switched off, destroys the old one and only then wakes the new. The searches share
 * Search, a depth-first walk that skips inactive objects with all that hangs below them.
 * PostMessage stores a call, which DeliverMessages runs.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

CallQueue& Messages() {
    static auto& queue = *new CallQueue;
    return queue;
}

/// The first thing that `match` answers for an active object.
template <class Match>
SceneObject* Search(const std::vector<Transform*>& siblings, const Match& match) {
    for (const Transform* sibling : siblings) {
        if (!sibling->Owner().ActiveInHierarchy()) continue;
        if (SceneObject* found = match(sibling->Owner())) return found;
        if (SceneObject* found = Search(sibling->ChildrenInPlace(), match)) return found;
    }
    return nullptr;
}

}  // namespace

void Scene::Load(Template& scene) {
    // Taken before the build, since the new roots join the same World.
    const auto oldRoots = Roots();
    SceneBuilder builder(scene);
    // A fault throws here, while the old scene is whole; the builder's destructor then clears away
    // what it built.
    builder.BuildScene();
    for (const auto& root : oldRoots) {
        // Destroying one root may run code that destroys another, so each is checked for null.
        if (root && !root->IsKeptAcrossScenes()) DestroyImmediate(root);
    }
    builder.Activate();
}

void Scene::LoadFile(const Path& file) {
    Load(*std::make_shared<FolderSource>(file.parent_path())->Load<Template>(file.filename().string()));
}

std::vector<Ref<SceneObject>> Scene::Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : World::Get().Roots()) {
        roots.emplace_back(root->Owner());
    }
    return roots;
}

std::vector<Ref<SceneObject>> Scene::ActiveObjects() {
    std::vector<Ref<SceneObject>> objects;
    Search(World::Get().Roots(), [&](SceneObject& object) -> SceneObject* {
        objects.emplace_back(object);
        return nullptr;
    });
    return objects;
}

Ref<SceneObject> Scene::Find(std::string_view path) {
    const size_t slash = path.find('/');
    return Search(World::Get().Roots(), [&](SceneObject& object) -> SceneObject* {
        if (object.Name() != path.substr(0, slash)) return nullptr;
        if (slash == std::string_view::npos) return &object;
        // With "Canvas/Panel", a Canvas without an active Panel is passed over and the search goes
        // on to the next one.
        const auto below = object.GetTransform().Find(path.substr(slash + 1));
        return below && below->Owner().ActiveInHierarchy() ? &below->Owner() : nullptr;
    });
}

Ref<SceneObject> Scene::FindWithTag(std::string_view tag) {
    return Search(World::Get().Roots(), [&](SceneObject& object) { return object.Tag() == tag ? &object : nullptr; });
}

void Scene::PostMessage(std::string objectName, std::string method, std::string text) {
    Messages().Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        // Looked up at delivery, so what counts is the object that has the name then, not at the
        // time of the post.
        const auto object = Find(objectName);
        if (!object || !object->SendMessage(method, text)) {
            Log::Warning(fmt::format("The message {} has no receiver on \"{}\"", method, objectName));
        }
    });
}

void Scene::DeliverMessages() {
    Messages().Run();
}

}  // namespace Engine
