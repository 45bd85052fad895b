#pragma once

#include <optional>

#include "engine/assets/Manifest.h"
#include "engine/base/Crypto.h"

namespace Engine {

/// The SHA-256 of a file, read in pieces, as a manifest writes it.
std::string DigestOfFile(const Path& file);

/// Where the files of one package lie on this device: among those shipped with the app, or in its cache. A cached file
/// is named for its digest, so the cache needs no index that a kill could leave behind it. Any thread.
struct FileStore {
    Path BuiltIn;  ///< Empty when nothing is shipped.
    Path Cache;    ///< Empty when nothing is downloaded.
    bool KeepsExtensions = false;

    /// Makes the cache's folders, and removes what an earlier run left half done.
    void Prepare() const;

    /// Whether the file seems to be there: only its size is looked at.
    bool IsBuiltIn(const PackageFile& file) const;
    bool IsCached(const PackageFile& file) const;

    /// Where the file is, after reading all of it. A damaged one in the cache is dropped.
    std::optional<Path> FindSound(const PackageFile& file) const;

    Path FilesFolder() const { return Cache / "files"; }
    Path IncomingFolder() const { return Cache / "incoming"; }
    Path CachePath(const PackageFile& file) const;
};

}  // namespace Engine
