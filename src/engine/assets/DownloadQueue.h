#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>

#include "engine/assets/Downloader.h"
#include "engine/assets/IncomingFile.h"
#include "engine/net/Http.h"

namespace Engine {

/// Fetches files into a cache, from the moment it is made until it is dropped. It runs on the network thread, and on a
/// worker where each file is written and checked; the next transfer starts when one ends. Once a file has failed for
/// good, no further one is begun.
class DownloadQueue {
public:
    /// What has happened since the last report, and how far the work is.
    struct Report {
        std::vector<const PackageFile*> Begun;
        std::vector<std::pair<const PackageFile*, std::string>> Failed;
        int DoneCount = 0;
        int64_t DoneBytes = 0;  ///< With those of the running transfers.
        bool IsOver = false;
    };

    /// The order must outlive the queue.
    explicit DownloadQueue(const DownloadOrder& order);
    ~DownloadQueue();

    Report TakeReport();

    /// Blocks until the work is over.
    void Wait();

private:
    /// Carries one file after the other.
    struct Lane {
        const DownloadOrder::Item* Item = nullptr;  ///< Null once there is no more to do.
        int Attempt = 0;
        std::atomic<int64_t> Received = 0;
        std::optional<IncomingFile> Incoming;
        HttpTransfer Transfer;
    };

    void BeginNextFile(Lane& lane);
    void BeginAttempt(Lane& lane);
    void EndAttempt(Lane& lane, const HttpResponse& response);
    void EndCommit(Lane& lane, bool committed);
    /// From a worker, once the incoming file has room again.
    void ResumeTransfer(Lane& lane);
    void GoOn(Lane& lane, bool succeeded, const std::string& error);
    void CountAsDone(const PackageFile& file);
    bool IsOver() const;

    const DownloadOrder& _order;

    /// Recursive, since a transfer that is started while the app shuts down ends on the spot.
    std::recursive_mutex _mutex;
    std::condition_variable_any _laneEnded;
    size_t _next = 0;
    bool _hasFailed = false;
    bool _isDropped = false;
    Report _report;
    std::list<Lane> _lanes;
};

}  // namespace Engine
