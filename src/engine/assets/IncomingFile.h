#pragma once

#include <functional>
#include <memory>

#include "engine/assets/FileStore.h"

namespace Engine {

/// A file on its way into the cache. The thread that receives the pieces only copies them; a worker writes and hashes
/// them in order, so that the receiving thread is held up neither by the disk nor by the digest, and the check at the
/// end waits only for the last few. Unless it is committed, it leaves nothing behind.
/// One thread at a time calls it; its callbacks run on a worker.
class IncomingFile {
public:
    /// The most that waits for the worker, in bytes.
    static constexpr int MaxWaitingBytes = 1 << 20;

    /// The store and the record must outlive it. `onRoom` runs when pieces that `HasRoom` held back may come again.
    IncomingFile(const FileStore& store, const PackageFile& file, std::function<void()> onRoom = nullptr);
    IncomingFile(const IncomingFile&) = delete;
    IncomingFile& operator=(const IncomingFile&) = delete;
    /// Drops the pieces that wait, and removes the file unless it was committed. It waits for the worker when that is
    /// busy with this file on another thread, so do not drop it while holding a lock that the callbacks take, except
    /// from one of its own callbacks.
    ~IncomingFile();

    /// Whether a piece may come now. When not, `onRoom` follows.
    bool HasRoom();

    /// False on a failure, which `Error` then gives.
    bool Append(ByteView piece);

    /// After the last piece: checks the size and the digest, and moves the file into the cache. `onDone` then runs with
    /// whether that succeeded, unless the file is dropped first. It may drop the file.
    void Commit(std::function<void(bool committed)> onDone);

    /// Any thread.
    std::string Error() const;

private:
    struct Shared;

    bool Open();
    /// Hands the full block to the worker. False once something has failed.
    bool Hand();

    std::shared_ptr<Shared> _shared;  ///< With the worker, which may still hold it once this is gone.
    Bytes _block;                     ///< Being filled.
    int64_t _size = 0;
};

}  // namespace Engine
