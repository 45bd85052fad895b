/*
 * Loads a shared library when constructed and looks up its entry points on demand, throwing
 * NativeLibraryError when either fails.
 */
#include "engine/native/NativeLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/base/Files.h"

namespace Engine {

NativeLibrary::NativeLibrary(std::string name) : _name(std::move(name)) {
    const Path file = "lib" + _name + ".so";
    const Path plugins = Paths::Installation() / "Plugins";
    // Given a bare file name, dlopen searches the system's own places. RTLD_NOW resolves the
    // library's functions here, so an unresolved one fails now and not at its first call.
    _handle = dlopen((std::filesystem::exists(plugins / file) ? plugins / file : file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        throw NativeLibraryError(fmt::format("Cannot load the native library \"{}\", which belongs in {}: {}", _name,
                                             plugins.string(), dlerror()));
    }
}

void* NativeLibrary::Address(const char* entryPoint) const {
    if (void* address = dlsym(_handle, entryPoint)) return address;
    throw NativeLibraryError(fmt::format("The native library \"{}\" has no entry point \"{}\"", _name, entryPoint));
}

}  // namespace Engine
