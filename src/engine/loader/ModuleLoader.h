#pragma once

#include "engine/base/Bytes.h"
#include "engine/reflect/TypeRegistry.h"

/// Turns the bytes of a game module into live types. Main thread only.
namespace Engine::ModuleLoader {

enum class MetadataMode { Consistent, SuperSet };

/// Accepts a supplementary metadata image. A native module carries all that it needs, so the image is not kept.
inline void LoadMetadata(ByteView /*image*/, MetadataMode /*mode*/) {}

/// Why bytes were turned away, in the words of the loader and of the system's own loader, such as "the game module
/// cannot be loaded: it is no shared object".
struct LoadError : FormatError {
    using FormatError::FormatError;
};

/// Whether the bytes are a module that this SDK's app can load, as far as that can be told without running any of it:
/// a shared object of this library's machine and ELF class, that exports the entry point, and whose note states this
/// ABI version and this SDK's header digest. If not, a `FormatError` says which of these fails. Any thread.
void Check(ByteView image);

/// Runs the module's static initialisers and answers with its types. Every call makes a new copy, with statics of its
/// own. None is ever unloaded, since its handlers and components may live on.
///
/// Bytes that are no module, or one of another ABI version or built against other headers than the app's, are a
/// `LoadError`, and nothing of them runs; so is a module that the system cannot link or that has no entry point.
/// Whether the bytes can be trusted is for the caller to know.
const TypeRegistry& Load(ByteView image);

}  // namespace Engine::ModuleLoader
