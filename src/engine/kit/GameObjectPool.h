#pragma once

#include <map>
#include <unordered_map>

#include "engine/scene/Transform.h"

namespace Engine {

class ResourcePackage;
class Template;

/// Makes copies of the templates of one package, and takes them back for the next use. A copy that comes out again has
/// the template's pose; all else is as its last user left it. Main thread only.
class Spawner {
public:
    explicit Spawner(ResourcePackage& package) : _package(package) {}

    /// An active copy under `parent`. A template that cannot be loaded is an exception.
    Ref<SceneObject> Spawn(const std::string& location, Ref<Transform> parent = nullptr);

    /// The same without holding up a frame for the template.
    Task<Ref<SceneObject>> SpawnAsync(std::string location, Ref<Transform> parent = nullptr);

    /// Switches a copy off and keeps it. One that is destroyed is ignored; one that is not out is an `ArgumentError`.
    void Restore(Ref<SceneObject> copy);

private:
    struct Pool {
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
        std::vector<Ref<SceneObject>> Idle;
    };

    static Ref<SceneObject> Reuse(Pool& pool, Ref<Transform> parent);
    void ForgetDestroyedCopies();

    ResourcePackage& _package;
    std::map<std::shared_ptr<Template>, Pool> _pools;
    std::unordered_map<Ref<SceneObject>, Pool*> _out;
    size_t _sweepAt = 0;
};

/// Owns a spawner for each package, and the object under which idle copies outlast scene loads. Main thread only.
namespace GameObjectPool {

/// Comes before the first spawner; a second call does nothing.
void Initialize();

/// The package's spawner, made on the first call.
Spawner& CreateSpawner(const std::string& packageName);

}  // namespace GameObjectPool

}  // namespace Engine
