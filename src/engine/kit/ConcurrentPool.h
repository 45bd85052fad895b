#pragma once

#include <concepts>
#include <memory>
#include <typeindex>

namespace Engine {

/// What the `ConcurrentPool` keeps.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    /// Called each time the object is handed out. A reused object still has the values of its last use.
    virtual void OnSpawn() = 0;
};

/// Keeps objects for reuse, by their exact class. Any thread.
class ConcurrentPool {
public:
    /// A released object of that class, or else a new one.
    template <std::derived_from<IPoolObject> T>
    static std::unique_ptr<T> Spawn() {
        std::unique_ptr<T> object(static_cast<T*>(Take(typeid(T)).release()));
        if (!object) object = std::make_unique<T>();
        object->OnSpawn();
        return object;
    }

    static void Release(std::unique_ptr<IPoolObject> object);

private:
    static std::unique_ptr<IPoolObject> Take(std::type_index type);
};

}  // namespace Engine
