// Built into every game module, and into nothing else.

#include "engine/loader/ModuleAbi.h"
#include "engine/reflect/TypeRegistry.h"

using namespace Engine;

[[gnu::used, gnu::section(".note.tideshell"), gnu::aligned(4)]] static constexpr ModuleAbi::Note note;

extern "C" bool TideshellModuleEntry(uint32_t hostVersion, const TypeRegistration** types) {
    if (hostVersion != ModuleAbi::Version) return false;
    *types = engineModuleTypes;
    return true;
}
