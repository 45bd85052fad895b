#pragma once

#include <cstdint>

namespace Engine {

struct TypeRegistration;

/// What the host and a game module agree on. `tideshell_add_game_module` builds the module's side into it.
namespace ModuleAbi {

/// Raise it with every release whose headers would not fit a module built against the last one.
constexpr uint32_t Version = 1;

/// The ELF note by which a module states its version, so that it can be turned away before any of its code runs.
struct Note {
    uint32_t NameSize = sizeof "Tideshell";
    uint32_t ContentSize = sizeof AbiVersion;
    uint32_t Type = 1;
    char Name[12] = "Tideshell";
    uint32_t AbiVersion = Version;
};

/// The module's one C entry point. To a host of its own version it gives its types, and answers true.
using Entry = bool(uint32_t hostVersion, const TypeRegistration** types);
constexpr const char* EntryName = "TideshellModuleEntry";

}  // namespace ModuleAbi

}  // namespace Engine
