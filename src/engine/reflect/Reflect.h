/*
 * Turns the pointers named in an ENGINE_REFLECT body into entries of a Type that can be used
 * without knowing the class at compile time. The macro defines a static Registration that carries
 * Register, which wraps the Type in a TypeBuilder and runs the body. Members become records of
 * type ids and closures that cast a void* back to T and read, write or call through the captured
 * pointer. That address must be the T part of the object: Member::Resolve finds it for look-ups,
 * Type::LoadMember for files.
 */
#pragma once

#include "engine/reflect/DataNode.h"
#include "engine/reflect/JsonForm.h"
#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace Detail {

/// The result and parameters of a function or method.
template <class Function>
struct Signature;
// Parameters drops const and references, so a `const std::string&` parameter is listed and
// unpacked as std::string. A noexcept function matches no version here and does not compile.
template <class R, class... Args>
struct Signature<R (*)(Args...)> {
    using Result = R;
    using Parameters = std::tuple<std::remove_cvref_t<Args>...>;
};
template <class R, class Class, class... Args>
struct Signature<R (Class::*)(Args...)> : Signature<R (*)(Args...)> {};
template <class R, class Class, class... Args>
struct Signature<R (Class::*)(Args...) const> : Signature<R (*)(Args...)> {};

/// An `Object` travels in a value by reference, anything else as a copy.
template <class T>
Value Pack(T&& value) {
    if constexpr (std::derived_from<std::remove_cvref_t<T>, Object>) {
        return const_cast<std::remove_cvref_t<T>*>(&value);
    } else {
        return Value(std::forward<T>(value));
    }
}

template <class T>
decltype(auto) Unpack(const Value& value) {
    if constexpr (std::derived_from<T, Object>) {
        return *value.As<Ref<T>>();
    } else {
        return value.As<T>();
    }
}

template <class T>
inline constexpr bool IsReferenceList = false;
template <class T>
inline constexpr bool IsReferenceList<std::vector<Ref<T>>> = true;

template <class List>
Value ReplaceInList(const Value& value, const std::function<Object*(Object*)>& replace) {
    // Works on its own list and returns it, so the caller must store the result for a field to
    // change.
    auto list = value.As<List>();
    for (auto& entry : list) {
        // Empty entries stay empty and never reach `replace`. The static_cast is unchecked:
        // `replace` must answer null or an object of the list's element type.
        if (entry) entry = static_cast<decltype(entry.Get())>(replace(entry.Get()));
    }
    return list;
}

}  // namespace Detail

/// Describes `T` inside its `ENGINE_REFLECT`. A pointer to a member registers an instance member, a plain pointer a
/// static one. Files set fields and properties alike, private ones included, in the order in which they name them.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : _type(type) {
        // Abstract classes and those without a public default constructor get no maker, so
        // CanCreate is false and Create throws.
        if constexpr (std::derived_from<T, Object> && std::is_default_constructible_v<T>) {
            _type._create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
    }

    /// Inherits the members that a base class has registered.
    template <class BaseClass>
    TypeBuilder& Base() {
        // Just the id is kept and Type::Base looks it up later, so the base may register after
        // this class. A type holds one base: a second call replaces the first.
        _type._baseId = typeid(BaseClass);
        // Goes through T* because under multiple inheritance the base part can start further on:
        // with an offset of 16, 0x1000 becomes 0x1010.
        _type._toBase = [](void* instance) -> void* { return static_cast<BaseClass*>(static_cast<T*>(instance)); };
        return *this;
    }

    template <class Pointer>
    TypeBuilder& Field(const char* name, Pointer field) {
        using Stored = std::remove_reference_t<decltype(Locate(field, nullptr))>;
        auto& variable = Add<Pointer>(_type._fields, name);
        variable.ValueType = typeid(typename Detail::Held<std::remove_const_t<Stored>>::Type);
        variable.JsonForm = &Detail::JsonFormOf<Stored>;
        variable.JsonDefault = &Detail::JsonDefaultOf<Stored>;
        variable.Getter = [=](void* instance) { return Value(Locate(field, instance)); };
        // A const member keeps its const in `Stored` and gets neither setter nor loader, so
        // Variable::Set throws and LoadMember passes over it.
        if constexpr (!std::is_const_v<Stored>) {
            variable.Setter = [=](void* instance, const Value& value) { Locate(field, instance) = value.As<Stored>(); };
            variable.Loader = [=](void* instance, const DataNode& node) { ReadData(node, Locate(field, instance)); };
        }
        if constexpr (Detail::IsReferenceList<Stored>) variable.ReplaceInList = &Detail::ReplaceInList<Stored>;
        return *this;
    }

    /// A field that only a look-up with `BindingFlags::NonPublic`, or a file, can reach.
    template <class Pointer>
    TypeBuilder& PrivateField(const char* name, Pointer field) {
        // Relies on Field having just appended to `_fields`, so that `back()` is the new entry.
        Field(name, field)._type._fields.back().IsPublic = false;
        return *this;
    }

    /// Pass `nullptr` for the accessor that the property lacks.
    template <class Get, class Set = std::nullptr_t>
    TypeBuilder& Property(const char* name, Get get, Set set = nullptr) {
        // The pointer type just tells Add whether the property is static; without a getter, the
        // setter decides.
        auto& variable = Add<std::conditional_t<std::is_null_pointer_v<Get>, Set, Get>>(_type._properties, name);
        if constexpr (!std::is_null_pointer_v<Get>) {
            using Result = std::remove_cvref_t<typename Detail::Signature<Get>::Result>;
            variable.ValueType = typeid(typename Detail::Held<Result>::Type);
            variable.Getter = [=](void* instance) { return Detail::Pack(Call(get, instance)); };
        }
        if constexpr (!std::is_null_pointer_v<Set>) {
            using Stored = std::tuple_element_t<0, typename Detail::Signature<Set>::Parameters>;
            // With both accessors the setter's type replaces the getter's, so ValueType names what
            // a write expects.
            variable.ValueType = typeid(typename Detail::Held<Stored>::Type);
            variable.JsonForm = &Detail::JsonFormOf<Stored>;
            variable.JsonDefault = &Detail::JsonDefaultOf<Stored>;
            variable.Setter = [=](void* instance, const Value& value) { Call(set, instance, value.As<Stored>()); };
            // Files go through the setter as well, so whatever it checks or updates also happens
            // on load.
            variable.Loader = [=](void* instance, const DataNode& node) { Call(set, instance, node.As<Stored>()); };
        }
        return *this;
    }

    /// Register each overload under the same name.
    template <class Function>
    TypeBuilder& Method(const char* name, Function function) {
        using Parameters = typename Detail::Signature<Function>::Parameters;
        AddMethod<Parameters>(name, function, std::make_index_sequence<std::tuple_size_v<Parameters>>());
        return *this;
    }

    /// For an enumeration: the names by which files may give its values.
    TypeBuilder& Enumerators(std::initializer_list<std::pair<const char*, int>> enumerators) {
        _type._enumerators.assign(enumerators.begin(), enumerators.end());
        return *this;
    }

    /// The same, for an enumeration that counts up from 0.
    TypeBuilder& EnumeratorsInOrder(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The current size is the next number: three names on an empty list get 0, 1 and 2,
            // and another call goes on from 3.
            _type._enumerators.emplace_back(name, static_cast<int>(_type._enumerators.size()));
        }
        return *this;
    }

private:
    // The returned reference holds until the next entry joins the same list, so callers complete
    // one member before they add another.
    template <class Pointer, class Kind>
    static Kind& Add(std::vector<Kind>& members, const char* name) {
        Kind& member = members.emplace_back();
        member.Name = name;
        member.IsStatic = !std::is_member_pointer_v<Pointer>;
        member.DeclaringType = typeid(T);
        // T is fixed here, which is how an untyped Member can later search a Value for its class.
        // The lambda captures nothing and so fits a plain function pointer.
        member.FindInValue = [](const Value& target) -> void* { return target.Find<T>(); };
        return member;
    }

    template <class Parameters, class Function, size_t... Index>
    void AddMethod(const char* name, Function function, std::index_sequence<Index...>) {
        auto& method = Add<Function>(_type._methods, name);
        method.ParameterTypes = {typeid(typename Detail::Held<std::tuple_element_t<Index, Parameters>>::Type)...};
        method.ResultType =
            typeid(typename Detail::Held<std::remove_cvref_t<typename Detail::Signature<Function>::Result>>::Type);
        // `args` is indexed without a check. Method::Invoke compares the count first, so a direct
        // use of Call must pass as many values as there are parameter types.
        method.Call = [=](void* instance, [[maybe_unused]] const Values& args) {
            // decltype(auto) keeps a returned reference a reference, so that Pack stores the
            // address of the object itself and not of a temporary copy.
            const auto call = [&]() -> decltype(auto) {
                return Call(function, instance,
                            Detail::Unpack<std::tuple_element_t<Index, Parameters>>(args[Index])...);
            };
            // decltype does not run the function, so it is called once. A void result cannot go to
            // Pack, so an empty Value takes its place.
            if constexpr (std::is_void_v<decltype(call())>) {
                return call(), Value();
            } else {
                return Detail::Pack(call());
            }
        };
    }

    template <class Pointer>
    static auto& Locate(Pointer field, [[maybe_unused]] void* instance) {
        if constexpr (std::is_member_pointer_v<Pointer>) {
            return static_cast<T*>(instance)->*field;
        } else {
            return *field;
        }
    }

    template <class Function, class... Args>
    static decltype(auto) Call(Function function, [[maybe_unused]] void* instance, Args&&... args) {
        if constexpr (std::is_member_pointer_v<Function>) {
            // A pointer to a virtual method dispatches on the real object, so an override in a
            // derived class runs.
            return (static_cast<T*>(instance)->*function)(std::forward<Args>(args)...);
        } else {
            return function(std::forward<Args>(args)...);
        }
    }

    Type& _type;
};

// The macro declares its specialization of Describe before it defines Registration, because taking
// the address of Register instantiates a call to Describe.
template <class T>
struct Reflector {
    static void Describe(TypeBuilder<T>& type);
    static void Register(Type& type) {
        TypeBuilder<T> builder(type);
        Describe(builder);
    }
    static const TypeRegistration Registration;
};

}  // namespace Engine

/// Registers a class or enumeration under its name as written, with dots for "::". Use it once, in the type's own
/// .cpp, at global scope or directly in namespace `Engine`; the body that follows describes the type through `type`:
///
///     ENGINE_REFLECT(Fish::Blink) {
///         type.Base<Engine::Component>().Field("Interval", &Fish::Blink::Interval);
///     }
#define ENGINE_REFLECT(Class)                                                                                      \
    template <>                                                                                                    \
    void Engine::Reflector<Class>::Describe(Engine::TypeBuilder<Class>& type);                                     \
    template <>                                                                                                    \
    const Engine::TypeRegistration Engine::Reflector<Class>::Registration{ENGINE_TYPE_LIST, #Class, typeid(Class), \
                                                                          &Register};                              \
    template <>                                                                                                    \
    void Engine::Reflector<Class>::Describe([[maybe_unused]] Engine::TypeBuilder<Class>& type)
