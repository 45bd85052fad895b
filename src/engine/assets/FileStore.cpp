#include "engine/assets/FileStore.h"

#include <fmt/format.h>
#include <unistd.h>

#include "engine/assets/FileStream.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr int BufferBytes = 64 << 10;

bool HasSize(const Path& path, const PackageFile& file) {
    std::error_code ignored;
    return std::filesystem::file_size(path, ignored) == static_cast<uintmax_t>(file.Size);
}

bool IsSound(const Path& path, const PackageFile& file) try {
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
        hasher.Add(ByteView(buffer).first(read));
    }
    return Crypto::ToHex(hasher.Finish());
}

void FileStore::Prepare() const {
    std::error_code error;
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
    if (!BuiltIn.empty() && IsSound(BuiltIn / file.Name, file)) return BuiltIn / file.Name;

    std::error_code ignored;
    const Path cached = CachePath(file);
    if (Cache.empty() || !std::filesystem::exists(cached, ignored)) return std::nullopt;
    if (IsSound(cached, file)) return cached;

    Log::Warning(fmt::format("The cached file {} is damaged, and will be fetched again", file.Name));
    std::filesystem::remove(cached, ignored);
    return std::nullopt;
}

Path FileStore::CachePath(const PackageFile& file) const {
    return FilesFolder() / (file.Sha256 + (KeepsExtensions ? Path(file.Name).extension().string() : ""));
}

IncomingFile::IncomingFile(const FileStore& store, const PackageFile& file) : _store(store), _expected(file) {}

IncomingFile::~IncomingFile() {
    if (!_path.empty()) unlink(_path.c_str());
}

bool IncomingFile::Open() {
    if (_file) return true;

    // A name of its own, so that two downloads of one file never meet.
    _path = _store.IncomingFolder() / Crypto::NewGuid();
    _file.reset(fopen(_path.c_str(), "wbe"));
    if (!_file) return FailToWrite();
    setvbuf(_file.get(), nullptr, _IONBF, 0);  // The pieces are large enough as they come.
    return true;
}

bool IncomingFile::Append(ByteView piece) {
    _size += std::ssize(piece);
    _hasher.Add(piece);
    return Open() && (fwrite(piece.data(), 1, piece.size(), _file.get()) == piece.size() || FailToWrite());
}

bool IncomingFile::Commit() {
    if (_size != _expected.Size) return Fail(fmt::format("{} bytes arrived, not {}", _size, _expected.Size));
    if (Crypto::ToHex(_hasher.Finish()) != _expected.Sha256) return Fail("The content does not match the manifest");
    if (!Open()) return false;

    // It is not forced to the disk: what a power cut damages is found when the file is loaded.
    if (fclose(_file.release()) != 0 || rename(_path.c_str(), _store.CachePath(_expected).c_str()) != 0) {
        return FailToWrite();
    }
    _path.clear();
    return true;
}

bool IncomingFile::Fail(std::string error) {
    _error = std::move(error);
    return false;
}

bool IncomingFile::FailToWrite() {
    const std::string reason = std::generic_category().message(errno);
    return Fail(fmt::format("Cannot write to {}: {}", _store.Cache.string(), reason));
}

}  // namespace Engine
