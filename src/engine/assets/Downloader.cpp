/*
 * Starts a download queue and passes on what it reports, once a frame, to callbacks on the main
 * thread. `BeginDownload` makes the queue and the routine `FollowQueue`, which calls `Report`
 * until the result is set.
 */
#include "engine/assets/Downloader.h"

#include <fmt/format.h>

#include "engine/assets/DownloadQueue.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

template <class Record>
void Tell(const Delegate<void(const Record&)>& callback, const Record& record) {
    if (callback) Log::Guard([&] { callback(record); });
}

}  // namespace

Downloader::Downloader(DownloadOrder order) : _order(std::move(order)) {
    for (const DownloadOrder::Item& item : _order.Items) {
        ++_progress.TotalDownloadCount;
        _progress.TotalDownloadBytes += item.File->Size;
    }
}

Downloader::~Downloader() = default;

Task<OperationResult> Downloader::BeginDownload() {
    // A later call joins the same download and gets a task for the same end.
    if (!_queue) {
        _queue = std::make_unique<DownloadQueue>(_order);
        _routines.Start(FollowQueue());
    }
    return _end.GetTask();
}

Routine Downloader::FollowQueue() {
    for (bool isOver = false; !isOver;) {
        co_await NextFrame();
        const auto alive = shared_from_this();  // A callback may drop the downloader.
        Report();
        isOver = IsDone();
    }
}

void Downloader::Report() {
    const DownloadQueue::Report report = _queue->TakeReport();
    for (const PackageFile* file : report.Begun) {
        Tell(DownloadFileBeginCallback, {_order.Source->Package(), file->Name, file->Size});
    }
    // A frame without change makes no call. The bytes may also have gone down, after a failed
    // attempt.
    if (report.DoneCount != _progress.CurrentDownloadCount || report.DoneBytes != _progress.CurrentDownloadBytes) {
        _progress.CurrentDownloadCount = report.DoneCount;
        _progress.CurrentDownloadBytes = report.DoneBytes;
        Tell(DownloadUpdateCallback, _progress);
    }
    for (const auto& [file, error] : report.Failed) {
        // If several files fail, the result keeps the last error, while the callback hears of
        // each.
        _result.Error = fmt::format("Cannot download {}: {}", file->Name, error);
        Tell(DownloadErrorCallback, {file->Name, error});
    }
    // Comes last, so that the callbacks have heard everything before the task is done.
    if (report.IsOver) _end.SetResult(_result);
}

}  // namespace Engine
