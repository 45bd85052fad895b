/*
 * Keeps a registry for the host and one for each added module, and looks types up across them by
 * name or id. Registrations wait in a linked list until Add turns them into Types and runs their
 * descriptions. FindType asks the host first, then just the newest module that is not withdrawn.
 * Registries are never destroyed or removed, so Type pointers stay valid after a module is
 * withdrawn.
 */
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>

#include "engine/reflect/JsonForm.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace Engine {
namespace {

// A deque leaves its elements in place as it grows at the end, so the references that AddModule
// returned still hold.
std::deque<TypeRegistry>& Modules() {
    static auto& modules = *new std::deque<TypeRegistry>;
    return modules;
}

std::string DottedName(std::string name) {
    if (name.starts_with("::")) name.erase(0, 2);
    for (size_t scope; (scope = name.find("::")) != std::string::npos;) {
        name.replace(scope, 2, ".");
    }
    return name;
}

template <class Key>
const Type* FindAnywhere(Key key) {
    if (const Type* type = TypeRegistry::Host().Find(key)) return type;
    const auto module =
        std::find_if(Modules().rbegin(), Modules().rend(), [](const auto& each) { return !each.IsWithdrawn(); });
    return module == Modules().rend() ? nullptr : module->Find(key);
}

}  // namespace

const TypeRegistry& TypeRegistry::Host() {
    static auto& host = *new TypeRegistry;
    // Each call files what has registered since the last one; the exchange empties the list first,
    // so nothing is added twice.
    host.Add(std::exchange(Detail::PendingHostTypes(), nullptr));
    return host;
}

const TypeRegistry& TypeRegistry::AddModule(const TypeRegistration* list) {
    TypeRegistry& module = Modules().emplace_back();
    try {
        module.Add(list);
    } catch (...) {
        // The failed registry stays in the deque, so this mark keeps FindAnywhere from using its
        // partly filled contents.
        module._withdrawn = true;
        throw;
    }
    return module;
}

void TypeRegistry::Withdraw(const TypeRegistry& module) {
    for (TypeRegistry& each : Modules()) {
        if (&each == &module) each._withdrawn = true;
    }
}

std::vector<const Type*> TypeRegistry::Types() const {
    std::vector<const Type*> types;
    for (const auto& [name, type] : _byName) {
        types.push_back(type.get());
    }
    return types;
}

const Type* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second.get();
}

const Type* TypeRegistry::Find(std::type_index id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

void TypeRegistry::Add(const TypeRegistration* list) {
    for (const TypeRegistration* entry = list; entry; entry = entry->Next) {
        std::unique_ptr<Type> type(new Type(DottedName(entry->CppName), entry->Id));
        // Looks in this registry alone: a module may reuse a host's name, but FindAnywhere then
        // answers the host's type.
        if (Find(type->Name())) throw InvalidOperationError("Two types are registered as " + type->Name());
        type->_registry = this;
        entry->Describe(*type);
        // Must precede the next line, which moves the pointer away. Filing after Describe leaves a
        // type unlisted if its description throws.
        _byId[type->Id()] = type.get();
        _byName[type->Name()] = std::move(type);
    }
}

const Type* FindType(std::string_view name) {
    return FindAnywhere(name);
}

const Type* FindType(std::type_index id) {
    return FindAnywhere(id);
}

std::string Detail::FormOfType(std::type_index type, std::string_view prefix) {
    const Type* found = FindType(type);
    return fmt::format("{}{}", prefix, found ? found->Name() : Demangle(type.name()));
}

std::string Detail::EnumeratorNameOf(std::type_index type, int number) {
    const Type* found = FindType(type);
    return found ? found->EnumeratorName(number) : std::to_string(number);
}

const TypeRegistration*& Detail::PendingHostTypes() {
    // A local static is ready at its first use, whatever the order in which static Registrations
    // are built.
    static const TypeRegistration* list = nullptr;
    return list;
}

}  // namespace Engine
