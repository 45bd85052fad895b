/*
 * Answers look-ups among the members that a class and its bases registered, and runs what they
 * find. Searches by flags go through Select, which walks from the class up through Base, so the
 * nearest class's member comes first and hides a base's of the same name. Variable and Method then
 * resolve the target to the address of the declaring class before they call the stored closure.
 * Loading from a file takes its own path in LoadMember, which ignores flags and moves the instance
 * address along with each step up.
 */
#include "engine/reflect/Type.h"

#include "engine/base/Text.h"
#include "engine/reflect/DataNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

bool Has(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

bool IsVisible(const Member& member, BindingFlags flags, bool inherited) {
    using enum BindingFlags;
    if (inherited && (Has(flags, DeclaredOnly) || (member.IsStatic && !Has(flags, FlattenHierarchy)))) return false;
    // Both halves must match. Default is 4 + 8 + 16 = 28, which lacks 32, so a private member
    // stays unseen; Public alone finds nothing, for want of Instance or Static.
    return Has(flags, member.IsStatic ? Static : Instance) && Has(flags, member.IsPublic ? Public : NonPublic);
}

bool IsNamed(const Member& member, std::string_view name, BindingFlags flags) {
    return Has(flags, BindingFlags::IgnoreCase) ? ToLower(member.Name) == ToLower(name) : member.Name == name;
}

template <class T>
const T* FirstOf(const std::vector<const T*>& members) {
    return members.empty() ? nullptr : members.front();
}

std::string FullName(const Member& member) {
    return Demangle(member.DeclaringType.name()) + "::" + member.Name;
}

}  // namespace

void* Member::Resolve(const Value& target) const {
    if (IsStatic) return nullptr;
    if (void* instance = FindInValue(target)) return instance;
    // A target whose type id is void gets its own error; any other that does not contain the
    // declaring class is a failed cast, reported with both names.
    if (target.TypeId() == typeid(void)) throw NullReferenceError(FullName(*this) + " needs a target");
    throw InvalidCastError(fmt::format("A {} is no target for {}", Demangle(target.TypeId().name()), FullName(*this)));
}

Value Variable::Get(const Value& target) const {
    if (!Getter) throw InvalidOperationError(FullName(*this) + " cannot be read");
    return Getter(Resolve(target));
}

void Variable::Set(const Value& target, const Value& value) const {
    if (!Setter) throw InvalidOperationError(FullName(*this) + " cannot be written");
    Setter(Resolve(target), value);
}

Value Method::Invoke(const Value& target, const Values& args) const {
    if (args.size() != ParameterTypes.size()) {
        throw ArgumentError(
            fmt::format("{} takes {} arguments, not {}", FullName(*this), ParameterTypes.size(), args.size()));
    }
    return Call(Resolve(target), args);
}

const Type* Type::Base() const {
    if (!_toBase) return nullptr;
    // The type's own registry comes before the host, so a module's class finds a base from the
    // same module. A base in neither gives null and ends the walk, although _toBase is set.
    const Type* sibling = _registry->Find(_baseId);
    return sibling ? sibling : TypeRegistry::Host().Find(_baseId);
}

template <class T>
std::vector<const T*> Type::Select(std::vector<T> Type::*members, std::optional<std::string_view> name,
                                   BindingFlags flags) const {
    std::vector<const T*> found;
    for (const Type* type = this; type; type = type->Base()) {
        for (const T& member : type->*members) {
            if (IsVisible(member, flags, type != this) && (!name || IsNamed(member, *name, flags))) {
                found.push_back(&member);
            }
        }
    }
    return found;
}

const Variable* Type::FindField(std::string_view name, BindingFlags flags) const {
    return FirstOf(Select(&Type::_fields, name, flags));
}

const Variable* Type::FindProperty(std::string_view name, BindingFlags flags) const {
    return FirstOf(Select(&Type::_properties, name, flags));
}

const Method* Type::FindMethod(std::string_view name, BindingFlags flags) const {
    // The nearest class comes first. If a class and its base both have f(int), the class's is
    // returned; f(int) beside f(float) throws, even when one of them is inherited.
    const auto methods = Methods(name, flags);
    for (const Method* method : methods) {
        // The same parameters again are a base's method that the first one hides.
        if (method->ParameterTypes != methods.front()->ParameterTypes) {
            throw AmbiguousMatchError(fmt::format("{}.{} has overloads: name its parameter types", _name, name));
        }
    }
    return FirstOf(methods);
}

const Method* Type::FindMethod(std::string_view name, BindingFlags flags,
                               std::span<const std::type_index> parameterTypes) const {
    for (const Method* method : Methods(name, flags)) {
        if (std::ranges::equal(method->ParameterTypes, parameterTypes)) return method;
    }
    return nullptr;
}

std::vector<const Method*> Type::Methods(std::string_view name, BindingFlags flags) const {
    return Select(&Type::_methods, name, flags);
}

std::vector<const Variable*> Type::Fields(BindingFlags flags) const {
    return Select(&Type::_fields, std::nullopt, flags);
}

std::vector<const Variable*> Type::Properties(BindingFlags flags) const {
    return Select(&Type::_properties, std::nullopt, flags);
}

std::unique_ptr<Object> Type::Create() const {
    if (!_create) throw InvalidOperationError(fmt::format("A {} cannot be created by name", _name));
    return _create();
}

void Type::Load(void* instance, const DataNode& node, std::string_view skipped) const {
    for (const auto& [name, value] : node.Members()) {
        if (skipped.empty() || name != skipped) LoadMember(instance, name, value);
    }
}

void Type::LoadMember(void* instance, const std::string& name, const DataNode& node) const {
    for (const Type* type = this; type; type = type->Base()) {
        for (const auto* variables : {&type->_fields, &type->_properties}) {
            const auto variable = std::ranges::find(*variables, name, &Variable::Name);
            // A static member or one without a loader does not end the search: a property or a
            // base's member of the same name may still take the value.
            if (variable == variables->end() || variable->IsStatic || !variable->Loader) continue;
            try {
                variable->Loader(instance, node);
            } catch (const DataError&) {
                // A DataError goes out as it is; the handler below reports any other Error through
                // the node being read.
                throw;
            } catch (const Error& error) {
                node.Fail(error.what());
            }
            return;
        }
        // Must happen before the loop moves on to Base: the next class's loaders cast the address
        // to that class, whose part may lie elsewhere in the object.
        if (type->_toBase) instance = type->_toBase(instance);
    }
    node.Fail(fmt::format("{} has no field \"{}\"", _name, name));
}

std::optional<int> Type::FindEnumerator(std::string_view name) const {
    const auto found = std::ranges::find(_enumerators, name, &std::pair<std::string, int>::first);
    return found == _enumerators.end() ? std::nullopt : std::optional(found->second);
}

std::string Type::EnumeratorName(int number) const {
    // When enumerators share a number, the first registered gives the name: with A = 1 and B = 1,
    // the number 1 reads "A", though FindEnumerator answers 1 for both.
    const auto found = std::ranges::find(_enumerators, number, &std::pair<std::string, int>::second);
    return found == _enumerators.end() ? std::to_string(number) : found->first;
}

}  // namespace Engine
