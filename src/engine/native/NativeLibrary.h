#pragma once

#include <string>

#include "engine/base/Errors.h"

namespace Engine {

/// A native library, or an entry point of one, that cannot be found.
struct NativeLibraryError : Error {
    using Error::Error;
};

/// A native library by its bare name: "Name" is "libName.so", in the installation's "Plugins" folder or else wherever
/// the system looks. It is never unloaded, as it may have threads of its own. Any thread.
class NativeLibrary {
public:
    explicit NativeLibrary(std::string name);

    /// The entry point of that name, which the caller knows to be a `Function`: `Find<float(int)>("Scale")`.
    template <class Function>
    Function* Find(const char* entryPoint) const {
        return reinterpret_cast<Function*>(Address(entryPoint));
    }

private:
    void* Address(const char* entryPoint) const;

    std::string _name;
    void* _handle;
};

}  // namespace Engine
