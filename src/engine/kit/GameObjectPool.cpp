/*
 * Hands out copies of templates and keeps the returned ones, switched off, under a common root
 * object. Each template has a pool of idle copies, and `_out` leads from a copy in use to its
 * pool, so that `Restore` needs nothing but the copy. The root has to exist before a spawner is
 * made.
 */
#include "engine/kit/GameObjectPool.h"

#include "engine/assets/AssetManager.h"
#include "engine/scene/ModuleRoot.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

struct SpawnersState {
    Ref<SceneObject> Root;
    std::map<std::string, Spawner> Spawners;
};

SpawnersState& TheSpawnersState() {
    static auto& state = *new SpawnersState;
    return state;
}

}  // namespace

Ref<SceneObject> Spawner::Spawn(const std::string& location, Ref<Transform> parent) {
    const auto original = _package.Load<Template>(location);
    // Entries of the map stay where they are when others are added, so `_out` can point to them.
    Pool& pool = _pools[original];
    auto copy = Reuse(pool, parent);
    if (!copy) {
        copy = original->Instantiate(parent);
        // Taken before anyone can move the copy; a reused one is put back to this pose.
        pool.Position = copy->GetTransform().LocalPosition();
        pool.Rotation = copy->GetTransform().LocalRotation();
        pool.Scale = copy->GetTransform().LocalScale();
    }
    ForgetDestroyedCopies();
    _out[copy] = &pool;
    // Comes last, so that code which this sets off finds the copy in its place and already noted
    // as out.
    copy->SetActive(true);
    return copy;
}

Task<Ref<SceneObject>> Spawner::SpawnAsync(std::string location, Ref<Transform> parent) {
    const AssetHandle load = _package.LoadAssetAsync<Template>(location);
    co_await load;
    if (!load.Succeeded()) throw IoError(load.LastError());
    if (parent.IsDead()) throw NullReferenceError("The parent was destroyed while " + location + " was being loaded");
    // Loads by location once more, while `load` still holds its handle.
    co_return Spawn(location, parent);
}

Ref<SceneObject> Spawner::Reuse(Pool& pool, Ref<Transform> parent) {
    while (!pool.Idle.empty()) {
        const auto copy = pool.Idle.back();
        pool.Idle.pop_back();
        if (!copy || copy->IsBeingDestroyed()) continue;

        Transform& transform = copy->GetTransform();
        transform.SetParent(parent, false);
        transform.SetLocalPosition(pool.Position);
        transform.SetLocalRotation(pool.Rotation);
        transform.SetLocalScale(pool.Scale);
        return copy;
    }
    return nullptr;
}

void Spawner::Restore(Ref<SceneObject> copy) {
    // Taken out before the checks, so that the entry of a destroyed copy goes too. A second
    // restore of a living copy finds no entry and throws, which keeps it from being idle twice.
    const auto entry = _out.extract(copy);
    if (!copy || copy->IsBeingDestroyed()) return;
    if (!entry) throw ArgumentError(fmt::format("\"{}\" is not a copy that this spawner has out", copy->Name()));

    copy->SetActive(false);
    copy->GetTransform().SetParent(TheSpawnersState().Root->GetTransform(), false);
    entry.mapped()->Idle.push_back(copy);
}

/// Copies that go with their scene are never restored. Looking only when the map has doubled keeps a spawn cheap.
void Spawner::ForgetDestroyedCopies() {
    if (_out.size() < _sweepAt) return;
    std::erase_if(_out, [](const auto& entry) { return !entry.first; });
    // With 100 copies left, the next sweep comes at 201.
    _sweepAt = 2 * _out.size() + 1;
}

void GameObjectPool::Initialize() {
    TheSpawnersState().Root = ModuleRoot::Ensure(ModuleRoot::GameObjectPool);
}

Spawner& GameObjectPool::CreateSpawner(const std::string& packageName) {
    if (!TheSpawnersState().Root)
        throw InvalidOperationError("Call GameObjectPool::Initialize before creating a spawner");
    return TheSpawnersState().Spawners.try_emplace(packageName, AssetManager::GetPackage(packageName)).first->second;
}

}  // namespace Engine
