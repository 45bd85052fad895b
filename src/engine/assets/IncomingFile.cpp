#include "engine/assets/IncomingFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <deque>
#include <mutex>

#include "engine/base/CHandle.h"
#include "engine/base/WorkerPool.h"

namespace Engine {
namespace {

/// A few pieces, so that each hand-over to the worker and each write is worth its cost.
constexpr size_t BlockBytes = 64 << 10;
constexpr size_t MaxWaitingBlocks = IncomingFile::MaxWaitingBytes / BlockBytes;
constexpr size_t MaxSpareBlocks = 64;

/// The blocks that incoming files are done with, for the next ones: fresh memory costs a page fault every few KiB.
/// They are let go once no file is incoming.
class SpareBlocks {
public:
    static SpareBlocks& Get() {
        static auto& blocks = *new SpareBlocks;
        return blocks;
    }

    void AddUser() {
        const std::scoped_lock lock(_mutex);
        ++_users;
    }

    void RemoveUser() {
        const std::scoped_lock lock(_mutex);
        if (--_users == 0) _blocks = {};
    }

    Bytes Take() {
        const std::scoped_lock lock(_mutex);
        if (_blocks.empty()) return {};
        Bytes block = std::move(_blocks.back());
        _blocks.pop_back();
        return block;
    }

    void Give(Bytes block) {
        block.clear();
        const std::scoped_lock lock(_mutex);
        if (_blocks.size() < MaxSpareBlocks) _blocks.push_back(std::move(block));
    }

private:
    std::mutex _mutex;
    std::vector<Bytes> _blocks;
    int _users = 0;
};

}  // namespace

/// What the owner and the worker share.
struct IncomingFile::Shared {
    Shared(const FileStore& store, const PackageFile& file, std::function<void()> onRoom)
        : Store(store), Expected(file), OnRoom(std::move(onRoom)) {
        SpareBlocks::Get().AddUser();
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() { SpareBlocks::Get().RemoveUser(); }

    /// Hands the block, if there is one, to the worker, and wakes that unless it is awake. False once something has
    /// failed. Any thread.
    static bool Queue(std::shared_ptr<Shared> shared, Bytes block, std::function<void(bool)> onCommitted);
    /// On a worker: writes the blocks that wait, and once none is left, finishes if asked to.
    void Work();
    void Write(const Bytes& block);
    bool Finish();
    /// Answers whether the block made room for a transfer that is held back.
    bool Recycle(Bytes block);

    bool HasFailed() const;
    bool Fail(std::string error);
    bool FailToWrite();

    const FileStore& Store;
    const PackageFile& Expected;
    const std::function<void()> OnRoom;

    /// Held by the worker while it writes, moves the file or calls back, and by the owner while it drops the file.
    /// Recursive, since a callback may drop the file.
    std::recursive_mutex Working;
    /// Made by the owner with the first piece, before the worker comes; afterwards closed or moved only under
    /// `Working`.
    Path FilePath;
    CHandle<FILE, fclose> File;
    Crypto::Hasher Hasher{Crypto::Hasher::Algorithm::Sha256};  ///< The worker's.

    mutable std::mutex Mutex;  ///< For the rest.
    std::deque<Bytes> Waiting;
    bool IsWorking = false;  ///< A job of the worker is queued or running.
    bool IsDropped = false;
    bool WantsRoom = false;
    std::function<void(bool)> OnCommitted;
    std::string Error;
};

void IncomingFile::Shared::Work() {
    const std::scoped_lock working(Working);
    for (;;) {
        Bytes block;
        std::function<void(bool)> onCommitted;
        {
            const std::scoped_lock lock(Mutex);
            if (IsDropped || (Waiting.empty() && !OnCommitted)) {
                IsWorking = false;
                return;
            }
            if (Waiting.empty()) {
                onCommitted = std::exchange(OnCommitted, nullptr);
            } else {
                block = std::move(Waiting.front());
                Waiting.pop_front();
            }
        }
        if (onCommitted) return onCommitted(Finish());

        Write(block);
        if (Recycle(std::move(block)) && OnRoom) OnRoom();
    }
}

void IncomingFile::Shared::Write(const Bytes& block) {
    if (HasFailed()) return;
    if (fwrite(block.data(), 1, block.size(), File.get()) != block.size()) {
        FailToWrite();
        return;
    }
    Hasher.Add(block);
}

bool IncomingFile::Shared::Recycle(Bytes block) {
    SpareBlocks::Get().Give(std::move(block));
    const std::scoped_lock lock(Mutex);
    // Half empty, so that a held transfer does not stop and go again for each block.
    const bool makesRoom = WantsRoom && !IsDropped && Waiting.size() <= MaxWaitingBlocks / 2;
    if (makesRoom) WantsRoom = false;
    return makesRoom;
}

bool IncomingFile::Shared::Queue(std::shared_ptr<Shared> shared, Bytes block, std::function<void(bool)> onCommitted) {
    bool wakes = false, hasFailed = false;
    {
        const std::scoped_lock lock(shared->Mutex);
        if (!block.empty()) shared->Waiting.push_back(std::move(block));
        if (onCommitted) shared->OnCommitted = std::move(onCommitted);
        wakes = !std::exchange(shared->IsWorking, true);
        hasFailed = !shared->Error.empty();
    }
    if (wakes) WorkerPool::Submit([shared] { shared->Work(); });
    return !hasFailed;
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

bool IncomingFile::Shared::FailToWrite() {
    const std::string reason = std::generic_category().message(errno);
    return Fail(fmt::format("Cannot write to {}: {}", Store.Cache.string(), reason));
}

IncomingFile::IncomingFile(const FileStore& store, const PackageFile& file, std::function<void()> onRoom)
    : _shared(std::make_shared<Shared>(store, file, std::move(onRoom))) {}

IncomingFile::~IncomingFile() {
    {
        const std::scoped_lock lock(_shared->Mutex);
        _shared->IsDropped = true;
        _shared->Waiting.clear();
        _shared->OnCommitted = nullptr;
    }
    const std::scoped_lock working(_shared->Working);
    _shared->File.reset();
    if (!_shared->FilePath.empty()) unlink(_shared->FilePath.c_str());
}

bool IncomingFile::HasRoom() {
    const std::scoped_lock lock(_shared->Mutex);
    _shared->WantsRoom = _shared->Waiting.size() >= MaxWaitingBlocks;
    return !_shared->WantsRoom;
}

bool IncomingFile::Open() {
    Shared& shared = *_shared;
    if (shared.File) return true;

    // A name of its own, so that two downloads of one file never meet.
    shared.FilePath = shared.Store.IncomingFolder() / Crypto::NewGuid();
    shared.File.reset(fopen(shared.FilePath.c_str(), "wbe"));
    if (!shared.File) return shared.FailToWrite();
    setvbuf(shared.File.get(), nullptr, _IONBF, 0);  // The blocks are large enough.
    return true;
}

bool IncomingFile::Append(ByteView piece) {
    _size += std::ssize(piece);
    if (!Open()) return false;
    while (!piece.empty()) {
        _block.reserve(BlockBytes);
        const size_t taken = std::min(piece.size(), BlockBytes - _block.size());
        _block.insert(_block.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(taken));
        piece = piece.subspan(taken);
        if (_block.size() == BlockBytes && !Hand()) return false;
    }
    return true;
}

void IncomingFile::Commit(std::function<void(bool committed)> onDone) {
    if (_size != _shared->Expected.Size) {
        _shared->Fail(fmt::format("{} bytes arrived, not {}", _size, _shared->Expected.Size));
    } else {
        Open();
    }
    // The worker may call back and drop this as soon as the block is queued.
    Shared::Queue(_shared, std::move(_block), std::move(onDone));
}

bool IncomingFile::Hand() {
    return Shared::Queue(_shared, std::exchange(_block, SpareBlocks::Get().Take()), nullptr);
}

std::string IncomingFile::Error() const {
    const std::scoped_lock lock(_shared->Mutex);
    return _shared->Error;
}

}  // namespace Engine
