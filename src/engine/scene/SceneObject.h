#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace Engine {

class Component;
class Transform;
class Type;

/// Whether a search of a hierarchy looks at objects that are switched off.
enum class Inactive { Skip, Include };

/// A named node of the scene, with a transform and the components that give it looks and behaviour.
/// The scene owns it, and it owns its components; everyone else holds a `Ref`. Main thread only.
class SceneObject final : public Object {
public:
    /// An active object at the origin of `parent`, or of the world.
    static Ref<SceneObject> Create(std::string name, Ref<Transform> parent = nullptr);

    /// The same with a `RectTransform`, as UI elements need.
    static Ref<SceneObject> CreateWithRect(std::string name, Ref<Transform> parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    /// From 0 to 31; see `Layers`.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *_transform; }

    bool ActiveSelf() const { return _activeSelf; }

    /// Whether it and all its ancestors are active: only then do its components run.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }

    /// Wakes, enables or disables the components below before it returns. Switching off stops their routines.
    void SetActive(bool active);

    /// Lets this object, with the whole hierarchy that it is in, survive scene loads.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;

    /// Whether its destruction, or an ancestor's, has been asked for or is under way.
    bool IsBeingDestroyed() const;

    /// On an active object the component wakes and is enabled before this returns.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        const Ref<T> added = component.get();
        Attach(std::move(component));
        return added;
    }
    Ref<Component> AddComponent(const Type& type);

    /// The first component that is a `T`, or null.
    template <class T>
    Ref<T> GetComponent() const {
        return FindComponent<T>();
    }

    /// As `GetComponent`, as a plain pointer for use on the spot. `T` may be an interface.
    template <class T>
    T* FindComponent() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> matches;
        Collect(matches);
        return matches;
    }

    /// Searches this object and then its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> matches;
        for (const auto& object : Hierarchy(inactive)) {
            object->Collect(matches);
        }
        return matches;
    }

    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        for (const auto& object : Hierarchy(inactive)) {
            if (T* match = object->template FindComponent<T>()) return match;
        }
        return nullptr;
    }

    /// Searches this object and then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->ParentObject()) {
            if (T* match = object->FindComponent<T>()) return match;
        }
        return nullptr;
    }

    /// The components, the transform first, for a loop that neither adds nor destroys any.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// This object and its descendants, depth first. This object is listed even when it is inactive.
    std::vector<Ref<SceneObject>> Hierarchy(Inactive inactive = Inactive::Skip) const;

    SceneObject* ParentObject() const;

    /// Calls the registered method of that name on every component that has one, with `argument` unless the method
    /// takes none. An exception is logged. Answers whether any component had the method.
    bool SendMessage(std::string_view method, const Value& argument = {});

private:
    friend class Transform;
    friend class World;

    SceneObject(std::string name, std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void Collect(std::vector<Ref<T>>& matches) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.emplace_back(match);
        }
    }

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;  ///< Counts on a root only.
    bool _doomed = false;      ///< Waits for the end of the frame.
    bool _dying = false;       ///< Its components are being told.
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

/// Destroys an object with its descendants, or a component, after the late updates of this frame.
/// Null, and what is destroyed already, are ignored.
void Destroy(Ref<SceneObject> object);
void Destroy(Ref<Component> component);

/// The same, before it returns. The memory stays until the end of the frame, so a callback may destroy its own object.
void DestroyImmediate(Ref<SceneObject> object);
void DestroyImmediate(Ref<Component> component);

}  // namespace Engine
