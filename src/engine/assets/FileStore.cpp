/*
 * Finds a package's files among those shipped or in the cache. `IsBuiltIn` and `IsCached` compare
 * only sizes, which is quick, while `FindSound` reads the whole file and compares its digest.
 */
#include "engine/assets/FileStore.h"

#include <fmt/format.h>

#include "engine/assets/FileStream.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr int BufferBytes = 64 << 10;

bool HasSize(const Path& path, const PackageFile& file) {
    std::error_code ignored;
    // For a missing file, `file_size` gives the largest `uintmax_t`, which matches no size from 0
    // up.
    return std::filesystem::file_size(path, ignored) == static_cast<uintmax_t>(file.Size);
}

bool IsSound(const Path& path, const PackageFile& file) try {
    // The size goes first, to spare reading a file that is plainly wrong.
    return HasSize(path, file) && DigestOfFile(path) == file.Sha256;
} catch (const IoError&) {
    return false;
}

}  // namespace

std::string DigestOfFile(const Path& file) {
    FileStream stream(file);
    Crypto::Hasher hasher(Crypto::Hasher::Algorithm::Sha256);
    Bytes buffer(BufferBytes);
    while (const int read = stream.Read(buffer, 0, BufferBytes)) {
        // Only the bytes just read count: 100 KiB arrive as 64 and then 36, leaving old data at
        // the buffer's end.
        hasher.Add(ByteView(buffer).first(read));
    }
    return Crypto::ToHex(hasher.Finish());
}

void FileStore::Prepare() const {
    std::error_code error;
    // Finished files stay, but running downloads would lose theirs, so this must come before them.
    std::filesystem::remove_all(IncomingFolder(), error);
    for (const Path& folder : {FilesFolder(), IncomingFolder()}) {
        std::filesystem::create_directories(folder, error);
        if (error) throw IoError(fmt::format("Cannot make {}: {}", folder.string(), error.message()));
    }
}

bool FileStore::IsBuiltIn(const PackageFile& file) const {
    return !BuiltIn.empty() && HasSize(BuiltIn / file.Name, file);
}

bool FileStore::IsCached(const PackageFile& file) const {
    return !Cache.empty() && HasSize(CachePath(file), file);
}

std::optional<Path> FileStore::FindSound(const PackageFile& file) const {
    // A damaged shipped file is left in place, and the cache is tried instead.
    if (!BuiltIn.empty() && IsSound(BuiltIn / file.Name, file)) return BuiltIn / file.Name;

    std::error_code ignored;
    const Path cached = CachePath(file);
    // A file that is merely absent is no damage, and gets no warning.
    if (Cache.empty() || !std::filesystem::exists(cached, ignored)) return std::nullopt;
    if (IsSound(cached, file)) return cached;

    Log::Warning(fmt::format("The cached file {} is damaged, and will be fetched again", file.Name));
    std::filesystem::remove(cached, ignored);
    return std::nullopt;
}

Path FileStore::CachePath(const PackageFile& file) const {
    // With `KeepsExtensions`, "lamp.json" becomes its digest plus ".json"; otherwise the digest
    // stands alone.
    return FilesFolder() / (file.Sha256 + (KeepsExtensions ? Path(file.Name).extension().string() : ""));
}

}  // namespace Engine
