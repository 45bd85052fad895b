#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Value.h"

namespace Engine {

class DataNode;
class TypeRegistry;

/// Which members a look-up sees. The bits are those that graphs and game logic store as an integer.
enum class BindingFlags {
    IgnoreCase = 1,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,  ///< Static members of base classes as well.

    Default = Instance | Static | Public,
    Any = Default | NonPublic | FlattenHierarchy,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// A name that fits several methods.
struct AmbiguousMatchError : Error {
    using Error::Error;
};

/// What fields, properties and methods have in common.
struct Member {
    std::string Name;
    bool IsStatic = false;
    bool IsPublic = true;
    std::type_index DeclaringType = typeid(void);

    /// The address of the declaring class within `target`; null for a static member, whatever the target.
    /// Throws when the target is null, destroyed or of another class.
    void* Resolve(const Value& target) const;

    void* (*FindInValue)(const Value&) = nullptr;
};

/// A field or a property.
struct Variable : Member {
    std::type_index ValueType = typeid(void);

    Value Get(const Value& target) const;
    void Set(const Value& target, const Value& value) const;

    std::function<Value(void* instance)> Getter;                  ///< Empty when it cannot be read.
    std::function<void(void* instance, const Value&)> Setter;     ///< Empty when it cannot be written.
    std::function<void(void* instance, const DataNode&)> Loader;  ///< Likewise.

    /// How a file writes it, in words; and a value of it as a file would write it, or discarded where not shown.
    std::string (*JsonForm)() = nullptr;
    Json (*JsonDefault)(const Value& value) = nullptr;

    /// Set for a field that is a list of references: that list with each object replaced by what `replace` answers.
    Value (*ReplaceInList)(const Value& list, const std::function<Object*(Object*)>& replace) = nullptr;
};

struct Method : Member {
    /// For a reference, pointer or optional, the type that it holds.
    std::vector<std::type_index> ParameterTypes;
    std::type_index ResultType = typeid(void);  ///< Likewise; `void` for a method without a result.

    /// Null for a method without a result. A wrong target, argument count or argument type is an exception.
    Value Invoke(const Value& target, const Values& args) const;

    std::function<Value(void* instance, const Values&)> Call;
};

/// A class or an enumeration with the members that it registered (see `ENGINE_REFLECT`). Types are never freed.
class Type {
public:
    /// With its namespaces, joined by dots: "Fish.PrivacyView".
    const std::string& Name() const { return _name; }
    std::type_index Id() const { return _id; }

    /// The registered base class, or null.
    const Type* Base() const;

    /// Null on a miss. Base classes are searched after the class itself.
    const Variable* FindField(std::string_view name, BindingFlags flags = BindingFlags::Default) const;
    const Variable* FindProperty(std::string_view name, BindingFlags flags = BindingFlags::Default) const;

    /// The one method of that name; overloads are an `AmbiguousMatchError`.
    const Method* FindMethod(std::string_view name, BindingFlags flags = BindingFlags::Default) const;

    /// The overload with exactly these parameter types.
    const Method* FindMethod(std::string_view name, BindingFlags flags,
                             std::span<const std::type_index> parameterTypes) const;

    /// Every overload of that name.
    std::vector<const Method*> Methods(std::string_view name, BindingFlags flags = BindingFlags::Default) const;

    /// The fields in order of declaration, the class's own before those of its bases.
    std::vector<const Variable*> Fields(BindingFlags flags = BindingFlags::Default) const;
    /// The properties, likewise.
    std::vector<const Variable*> Properties(BindingFlags flags = BindingFlags::Default) const;

    /// Whether this is an `Object` that can be made without arguments.
    bool CanCreate() const { return _create != nullptr; }
    std::unique_ptr<Object> Create() const;

    /// Sets the fields and properties that a JSON object names, but for the member `skipped`. `instance` is the
    /// address of an object of exactly this type.
    void Load(void* instance, const DataNode& node, std::string_view skipped = {}) const;

    bool IsEnumeration() const { return !_enumerators.empty(); }
    const std::vector<std::pair<std::string, int>>& Enumerators() const { return _enumerators; }

    /// For an enumeration, the number of the enumerator of that name.
    std::optional<int> FindEnumerator(std::string_view name) const;

    /// For an enumeration, the name of that number; or the number as text, if it has none.
    std::string EnumeratorName(int number) const;

private:
    template <class>
    friend class TypeBuilder;
    friend class TypeRegistry;

    Type(std::string name, std::type_index id) : _name(std::move(name)), _id(id) {}

    template <class T>
    std::vector<const T*> Select(std::vector<T> Type::*members, std::optional<std::string_view> name,
                                 BindingFlags flags) const;
    void LoadMember(void* instance, const std::string& name, const DataNode& node) const;

    std::string _name;
    std::type_index _id;
    const TypeRegistry* _registry = nullptr;
    std::type_index _baseId = typeid(void);
    void* (*_toBase)(void*) = nullptr;
    std::unique_ptr<Object> (*_create)() = nullptr;
    std::vector<Variable> _fields;
    std::vector<Variable> _properties;
    std::vector<Method> _methods;
    std::vector<std::pair<std::string, int>> _enumerators;
};

}  // namespace Engine
