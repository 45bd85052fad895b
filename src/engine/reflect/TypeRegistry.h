#pragma once

#include <map>
#include <unordered_map>

#include "engine/reflect/Type.h"

namespace Engine {

/// One `ENGINE_REFLECT`, in a list of those of its program or game module. Making one calls nothing, so that a
/// module can be opened and asked for its version before any of its code reaches into the host.
struct TypeRegistration {
    TypeRegistration(const TypeRegistration*& list, const char* name, const std::type_info& id, void (*describe)(Type&))
        : CppName(name), Id(id), Describe(describe), Next(list) {
        list = this;
    }

    const char* CppName;
    const std::type_info& Id;
    void (*Describe)(Type&);
    const TypeRegistration* Next;
};

/// The types of the host, or of one game module, by name. Main thread only.
class TypeRegistry {
public:
    /// The types of this library and of the program that links it.
    static const TypeRegistry& Host();

    /// Makes the registry of a game module, which from now on is the one that `FindType` consults.
    /// Like the module's code, it is never freed. A list that cannot be registered is withdrawn at once.
    static const TypeRegistry& AddModule(const TypeRegistration* list);

    /// From now on `FindType` passes over the module's types, as if it had never been loaded.
    static void Withdraw(const TypeRegistry& module);
    bool IsWithdrawn() const { return _withdrawn; }

    /// All of them, in the order of their names.
    std::vector<const Type*> Types() const;

    /// Null on a miss.
    const Type* Find(std::string_view name) const;
    const Type* Find(std::type_index id) const;

private:
    void Add(const TypeRegistration* list);

    std::map<std::string, std::unique_ptr<Type>, std::less<>> _byName;
    std::unordered_map<std::type_index, const Type*> _byId;
    bool _withdrawn = false;
};

/// A type of the host, or else of the game module that was loaded last and not withdrawn; null on a miss.
const Type* FindType(std::string_view name);
const Type* FindType(std::type_index id);

/// The name of a value of a registered enumeration; or its number, if it has none.
template <class Enumeration>
std::string EnumName(Enumeration value) {
    return FindType(typeid(Enumeration))->EnumeratorName(static_cast<int>(value));
}

namespace Detail {

/// The host's registrations that its registry has not taken in yet.
const TypeRegistration*& PendingHostTypes();

}  // namespace Detail

}  // namespace Engine

#ifdef ENGINE_GAME_MODULE
/// The module's own registrations; its entry point hands them to the host.
[[gnu::visibility("hidden")]] inline const Engine::TypeRegistration* engineModuleTypes = nullptr;
#define ENGINE_TYPE_LIST engineModuleTypes
#else
#define ENGINE_TYPE_LIST ::Engine::Detail::PendingHostTypes()
#endif
