#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>

namespace Engine {

class Object;

namespace Detail {

/// Outlives its object, so that references can tell that it is gone and still be told apart.
struct Identity {
    Object* object;
};

[[noreturn]] void ThrowNullReference(const std::type_info& type, bool destroyed);

}  // namespace Detail

/// Anything with an identity that others refer to: scene objects, components and assets. Main thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDestroyed(); }

    bool IsDestroyed() const { return _identity->object == nullptr; }

protected:
    Object() : _identity(std::make_shared<Detail::Identity>(this)) {}

    /// Turns every `Ref` to this object false, ahead of freeing its memory.
    void MarkDestroyed() { _identity->object = nullptr; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<Detail::Identity> _identity;
};

/// A weak reference to an `Object`: false once that is destroyed, and throwing `NullReferenceError` on use.
/// References compare and hash by identity, also when dead; to ask for "null or destroyed", write `!ref`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _identity(object ? static_cast<const Object*>(object)->_identity : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class Derived>
    Ref(const Ref<Derived>& other) requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>)
        : _identity(other._identity) {}

    /// The object, or null when there is none or it is destroyed.
    T* Get() const { return _identity ? static_cast<T*>(_identity->object) : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) Detail::ThrowNullReference(typeid(T), _identity != nullptr);
        return *Get();
    }

    explicit operator bool() const { return _identity && _identity->object; }
    bool operator==(const Ref&) const = default;

    /// Whether this refers to something that has since been destroyed, as against to nothing.
    bool IsDead() const { return _identity && !_identity->object; }

    /// The same object as another class; null when it is not one, or is gone.
    template <class Other>
    Ref<Other> Cast() const {
        return dynamic_cast<Other*>(Get());
    }

    size_t Hash() const { return std::hash<const void*>()(_identity.get()); }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<Detail::Identity> _identity;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const { return ref.Hash(); }
};
