#pragma once

#include <array>
#include <cstdint>

#include "engine/loader/HeaderDigest.h"

namespace Engine {

struct TypeRegistration;

/// What the host and a game module agree on. `tideshell_add_game_module` builds the module's side into it.
namespace ModuleAbi {

/// Raise it with every change to the note or to the entry point below.
constexpr uint32_t Version = 2;

/// The ELF note by which a module states its version and the digest of the headers that it was built against, so
/// that it can be turned away before any of its code runs. The build generates `HeaderDigest`.
struct Note {
    uint32_t NameSize = sizeof "Tideshell";
    uint32_t ContentSize = sizeof AbiVersion + sizeof Headers;
    uint32_t Type = 1;
    char Name[12] = "Tideshell";
    uint32_t AbiVersion = Version;
    std::array<uint8_t, 16> Headers = HeaderDigest;
};

/// The module's one C entry point. To a host of its own version it gives its types, and answers true.
using Entry = bool(uint32_t hostVersion, const TypeRegistration** types);
constexpr const char* EntryName = "TideshellModuleEntry";

}  // namespace ModuleAbi

}  // namespace Engine
