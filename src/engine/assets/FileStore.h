#pragma once

#include <optional>

#include "engine/assets/Manifest.h"
#include "engine/base/CHandle.h"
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

/// A file on its way into the cache. Unless it is committed, it leaves nothing behind. One thread at a time.
class IncomingFile {
public:
    /// The store and the record must outlive it.
    IncomingFile(const FileStore& store, const PackageFile& file);
    IncomingFile(const IncomingFile&) = delete;
    IncomingFile& operator=(const IncomingFile&) = delete;
    ~IncomingFile();

    /// Both answer false on a failure, which `Error` then gives.
    bool Append(ByteView piece);
    bool Commit();

    const std::string& Error() const { return _error; }

private:
    bool Open();
    bool Fail(std::string error);
    bool FailToWrite();

    const FileStore& _store;
    const PackageFile& _expected;
    Path _path;
    CHandle<FILE, fclose> _file;
    Crypto::Hasher _hasher{Crypto::Hasher::Algorithm::Sha256};
    int64_t _size = 0;
    std::string _error;
};

}  // namespace Engine
