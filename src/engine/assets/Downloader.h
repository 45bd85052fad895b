#pragma once

#include "engine/assets/DownloadRecords.h"
#include "engine/assets/FileStore.h"
#include "engine/assets/OperationResult.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"

namespace Engine {

class DownloadQueue;

struct DownloadSettings {
    int Concurrency = 10;
    int Retries = 3;          ///< For each file. The attempts go to the main and the fallback address in turn.
    int TimeoutSeconds = 60;  ///< For connecting, and for a spell in which nothing arrives.
};

/// Which files to fetch, from where, and into which cache.
struct DownloadOrder {
    struct Item {
        const PackageFile* File;
        std::string MainUrl;
        std::string FallbackUrl;
    };

    std::shared_ptr<const Manifest> Source;  ///< Owns the records of the files.
    FileStore Store;
    DownloadSettings Settings;
    std::vector<Item> Items;
};

/// Fetches the files that a package lacked when it made this downloader. Dropping it cancels what is left.
/// Main thread only, and so are its callbacks.
class Downloader final : public std::enable_shared_from_this<Downloader> {
public:
    explicit Downloader(DownloadOrder order);
    ~Downloader();

    Delegate<void(const DownloadFileData&)> DownloadFileBeginCallback;
    Delegate<void(const DownloadUpdateData&)> DownloadUpdateCallback;  ///< At most once a frame.
    Delegate<void(const DownloadErrorData&)> DownloadErrorCallback;    ///< Once for each file that fails for good.

    int TotalDownloadCount() const { return _progress.TotalDownloadCount; }
    int64_t TotalDownloadBytes() const { return _progress.TotalDownloadBytes; }

    /// Starts, unless it has started before. After a file has failed, those under way are finished and the rest left.
    Task<OperationResult> BeginDownload();

    bool IsDone() const { return _end.GetTask().IsDone(); }

private:
    Routine FollowQueue();
    void Report();

    DownloadOrder _order;
    DownloadUpdateData _progress;
    OperationResult _result;
    TaskSource<OperationResult> _end;
    std::unique_ptr<DownloadQueue> _queue;
    RoutineGroup _routines;
};

}  // namespace Engine
