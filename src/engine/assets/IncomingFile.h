#pragma once

#include <functional>
#include <memory>

#include "engine/assets/FileStore.h"

namespace Engine {

/// A file on its way into the cache. Each piece is written on the thread that receives it; a worker reads the file
/// back behind it and hashes it in order, so that the receiving thread is not held up by the digest, and the check at
/// the end waits only for the last few pieces. Unless it is committed, it leaves nothing behind.
/// One thread at a time calls it; the callback of `Commit` runs on a worker.
class IncomingFile {
public:
    /// The store and the record must outlive it.
    IncomingFile(const FileStore& store, const PackageFile& file);
    IncomingFile(const IncomingFile&) = delete;
    IncomingFile& operator=(const IncomingFile&) = delete;
    /// Removes the file unless it was committed. It waits for the worker when that is busy with this file on another
    /// thread, so do not drop it while holding a lock that the callback of `Commit` takes.
    ~IncomingFile();

    /// False on a failure, which `Error` then gives.
    bool Append(ByteView piece);

    /// After the last piece: checks the size and the digest, and moves the file into the cache. `onDone` then runs on
    /// a worker with whether that succeeded, unless the file is dropped first. It may drop the file.
    void Commit(std::function<void(bool committed)> onDone);

    /// Any thread.
    std::string Error() const;

private:
    struct Shared;

    bool Open();
    bool Fail(std::string error);

    std::shared_ptr<Shared> _shared;  ///< With the worker, which may still hold it once this is gone.
    int64_t _size = 0;
};

}  // namespace Engine
