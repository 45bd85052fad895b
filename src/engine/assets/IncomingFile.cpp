#include "engine/assets/IncomingFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <mutex>

#include "engine/base/CHandle.h"
#include "engine/base/WorkerPool.h"

namespace Engine {
namespace {

constexpr int ReadBytes = 64 << 10;
/// How far the written part may run ahead before a worker is woken to hash it: a few pieces, so that waking it costs
/// little beside the hashing, and the check at the end has little left to do.
constexpr int64_t HashStep = 64 << 10;

std::string Reason() {
    return std::generic_category().message(errno);
}

}  // namespace

/// What the owner and the worker share.
struct IncomingFile::Shared {
    Shared(const FileStore& store, const PackageFile& file) : Store(store), Expected(file) {}

    /// On a worker: hashes what has been written, and once all of it is, finishes if asked to.
    void Work();
    void Hash(int64_t from, int64_t to);
    bool Finish();

    bool HasFailed() const;
    bool Fail(std::string error);
    bool FailToWrite() { return Fail(fmt::format("Cannot write to {}: {}", Store.Cache.string(), Reason())); }

    const FileStore& Store;
    const PackageFile& Expected;

    /// Held by the worker while it reads, moves the file or calls back, and by the owner while it drops the file.
    /// Recursive, since the callback may drop the file.
    std::recursive_mutex Working;
    /// Made by the owner before the first piece; afterwards only the holder of `Working` closes or moves the file.
    Path FilePath;
    CHandle<FILE, fclose> File;
    Crypto::Hasher Hasher{Crypto::Hasher::Algorithm::Sha256};  ///< The worker's.
    bool CannotRead = false;                                   ///< The worker's.

    mutable std::mutex Mutex;  ///< For the rest.
    int64_t Written = 0;
    int64_t Hashed = 0;
    bool IsWorking = false;  ///< A job of the worker is queued or running.
    bool IsDropped = false;
    std::function<void(bool)> OnCommitted;
    std::string Error;
};

void IncomingFile::Shared::Work() {
    const std::scoped_lock working(Working);
    for (;;) {
        int64_t from = 0, to = 0;
        std::function<void(bool)> onCommitted;
        {
            const std::scoped_lock lock(Mutex);
            from = Hashed;
            to = Written;
            if (IsDropped || (from == to && !OnCommitted)) {
                IsWorking = false;
                return;
            }
            if (from == to) onCommitted = std::exchange(OnCommitted, nullptr);
        }
        if (onCommitted) return onCommitted(Finish());

        Hash(from, to);
        const std::scoped_lock lock(Mutex);
        Hashed = to;
    }
}

void IncomingFile::Shared::Hash(int64_t from, int64_t to) {
    // What is hashed is what the file holds, read back while it is still in memory.
    thread_local Bytes buffer(ReadBytes);
    while (from < to && !CannotRead) {
        const ssize_t read = pread(fileno(File.get()), buffer.data(), std::min<int64_t>(to - from, ReadBytes), from);
        if (read <= 0) {
            const std::string reason = read < 0 ? Reason() : "it is shorter than what was written";
            CannotRead = true;
            Fail(fmt::format("Cannot read back from {}: {}", Store.Cache.string(), reason));
            return;
        }
        Hasher.Add(ByteView(buffer).first(read));
        from += read;
    }
}

bool IncomingFile::Shared::Finish() {
    if (HasFailed()) return false;
    if (Crypto::ToHex(Hasher.Finish()) != Expected.Sha256) return Fail("The content does not match the manifest");

    // It is not forced to the disk: what a power cut damages is found when the file is loaded.
    if (fclose(File.release()) != 0 || rename(FilePath.c_str(), Store.CachePath(Expected).c_str()) != 0) {
        return FailToWrite();
    }
    FilePath.clear();
    return true;
}

bool IncomingFile::Shared::HasFailed() const {
    const std::scoped_lock lock(Mutex);
    return !Error.empty();
}

bool IncomingFile::Shared::Fail(std::string error) {
    const std::scoped_lock lock(Mutex);
    if (Error.empty()) Error = std::move(error);
    return false;
}

IncomingFile::IncomingFile(const FileStore& store, const PackageFile& file)
    : _shared(std::make_shared<Shared>(store, file)) {}

IncomingFile::~IncomingFile() {
    {
        const std::scoped_lock lock(_shared->Mutex);
        _shared->IsDropped = true;
        _shared->OnCommitted = nullptr;
    }
    const std::scoped_lock working(_shared->Working);
    _shared->File.reset();
    if (!_shared->FilePath.empty()) unlink(_shared->FilePath.c_str());
}

bool IncomingFile::Open() {
    Shared& shared = *_shared;
    if (shared.File) return true;

    // A name of its own, so that two downloads of one file never meet. Open for reading too, for the worker.
    shared.FilePath = shared.Store.IncomingFolder() / Crypto::NewGuid();
    shared.File.reset(fopen(shared.FilePath.c_str(), "w+be"));
    if (!shared.File) return shared.FailToWrite();
    setvbuf(shared.File.get(), nullptr, _IONBF, 0);  // The pieces are large enough as they come.
    return true;
}

bool IncomingFile::Append(ByteView piece) {
    _size += std::ssize(piece);
    if (!Open()) return false;
    if (fwrite(piece.data(), 1, piece.size(), _shared->File.get()) != piece.size()) return _shared->FailToWrite();

    bool wakes = false, hasFailed = false;
    {
        const std::scoped_lock lock(_shared->Mutex);
        _shared->Written += std::ssize(piece);
        wakes = !_shared->IsWorking && _shared->Written - _shared->Hashed >= HashStep;
        _shared->IsWorking |= wakes;
        hasFailed = !_shared->Error.empty();
    }
    if (wakes) WorkerPool::Submit([shared = _shared] { shared->Work(); });
    return !hasFailed;
}

void IncomingFile::Commit(std::function<void(bool committed)> onDone) {
    if (_size != _shared->Expected.Size) {
        Fail(fmt::format("{} bytes arrived, not {}", _size, _shared->Expected.Size));
    } else {
        Open();
    }

    // Once the lock is let go, the worker may call back and drop this: only the shared part is touched.
    const auto shared = _shared;
    bool wakes = false;
    {
        const std::scoped_lock lock(shared->Mutex);
        shared->OnCommitted = std::move(onDone);
        wakes = !std::exchange(shared->IsWorking, true);
    }
    if (wakes) WorkerPool::Submit([shared] { shared->Work(); });
}

std::string IncomingFile::Error() const {
    const std::scoped_lock lock(_shared->Mutex);
    return _shared->Error;
}

bool IncomingFile::Fail(std::string error) {
    return _shared->Fail(std::move(error));
}

}  // namespace Engine
