/*
 * Works through a download order on several lanes, each carrying one file at a time.
 * `BeginNextFile` picks a file and `BeginAttempt` starts its transfer; `EndAttempt` and
 * `EndCommit` bring the outcome to `GoOn`, which counts the file, tries again or gives up. These
 * steps run on other threads than the owner's, so the lock guards the choice of files and the
 * report that `TakeReport` collects.
 */
#include "engine/assets/DownloadQueue.h"

namespace Engine {

DownloadQueue::DownloadQueue(const DownloadOrder& order) : _order(order) {
    const std::scoped_lock lock(_mutex);
    // A concurrency of 0 or less still gives one lane. Callbacks keep references to lanes, which
    // stay valid because a list does not move its elements.
    while (_next < order.Items.size() && !_hasFailed && std::ssize(_lanes) < std::max(order.Settings.Concurrency, 1)) {
        BeginNextFile(_lanes.emplace_back());
    }
}

DownloadQueue::~DownloadQueue() {
    {
        // The lock is let go before the lanes are taken down: dropping an incoming file waits for
        // its worker, which may itself be waiting for this lock in `EndCommit` or
        // `ResumeTransfer`.
        const std::scoped_lock lock(_mutex);
        _isDropped = true;
    }
    for (Lane& lane : _lanes) {
        lane.Transfer.Cancel();
        lane.Incoming.reset();  // Waits for the worker, if it is writing or checking the lane's file.
    }
}

DownloadQueue::Report DownloadQueue::TakeReport() {
    const std::scoped_lock lock(_mutex);
    // Files begun and failed are handed out once, but the totals stay in `_report`. Bytes of
    // running transfers are added to the copy alone, so they do not pile up from report to report.
    Report report = _report;
    _report.Begun.clear();
    _report.Failed.clear();
    for (const Lane& lane : _lanes) {
        report.DoneBytes += lane.Received;
    }
    report.IsOver = IsOver();
    return report;
}

void DownloadQueue::Wait() {
    std::unique_lock lock(_mutex);
    _laneEnded.wait(lock, [this] { return IsOver(); });
}

bool DownloadQueue::IsOver() const {
    // With no lanes, as for an empty order, the work is over at once.
    return std::ranges::none_of(_lanes, &Lane::Item);
}

void DownloadQueue::BeginNextFile(Lane& lane) {
    while (_next < _order.Items.size() && !_hasFailed) {
        lane.Item = &_order.Items[_next++];
        lane.Attempt = 0;
        if (!_order.Store.IsCached(*lane.Item->File)) {
            _report.Begun.push_back(lane.Item->File);
            return BeginAttempt(lane);
        }
        CountAsDone(*lane.Item->File);  // Another download has brought it meanwhile.
    }
    lane.Item = nullptr;
    _laneEnded.notify_all();
}

void DownloadQueue::BeginAttempt(Lane& lane) {
    const DownloadOrder::Item& item = *lane.Item;
    // The incoming file must exist before the transfer starts, as the transfer's callbacks write
    // to it.
    lane.Incoming.emplace(_order.Store, *item.File, [this, &lane] { ResumeTransfer(lane); });
    // Attempts 0 and 2 go to the main address, 1 and 3 to the fallback.
    HttpRequest request{.Url = lane.Attempt % 2 == 0 ? item.MainUrl : item.FallbackUrl,
                        .StallSeconds = _order.Settings.TimeoutSeconds,
                        .MaxBodyBytes = static_cast<uint64_t>(item.File->Size)};
    request.OnData = [&lane](const HttpResponse&, ByteView piece) {
        lane.Received += std::ssize(piece);
        return lane.Incoming->Append(piece);
    };
    request.HasRoom = [&lane] { return lane.Incoming->HasRoom(); };
    lane.Transfer = Http::Start(std::move(request), [&, this](HttpResponse response) { EndAttempt(lane, response); });
}

void DownloadQueue::EndAttempt(Lane& lane, const HttpResponse& response) {
    if (response.Succeeded()) {
        // The file is checked on a worker, from where the lane goes on.
        return lane.Incoming->Commit([this, &lane](bool committed) { EndCommit(lane, committed); });
    }
    const std::string error = lane.Incoming->Error().empty() ? response.Error : lane.Incoming->Error();
    // Done before locking, since it may wait for a worker that needs the lock to resume the
    // transfer.
    lane.Incoming.reset();

    const std::scoped_lock lock(_mutex);
    if (!_isDropped) GoOn(lane, false, error);
}

void DownloadQueue::EndCommit(Lane& lane, bool committed) {
    // Under the lock, so that the destructor, which drops the incoming files of the lanes, never meets this.
    const std::scoped_lock lock(_mutex);
    if (_isDropped) return;
    const std::string error = lane.Incoming->Error();
    lane.Incoming.reset();
    GoOn(lane, committed, error);
}

void DownloadQueue::ResumeTransfer(Lane& lane) {
    const std::scoped_lock lock(_mutex);
    if (!_isDropped) lane.Transfer.Resume();
}

void DownloadQueue::GoOn(Lane& lane, bool succeeded, const std::string& error) {
    // Cleared before `CountAsDone` adds the whole size, or the bytes would count twice. A retry
    // starts from 0 again, so the reported bytes can fall.
    lane.Received = 0;
    if (succeeded) {
        CountAsDone(*lane.Item->File);
    } else if (lane.Attempt++ < _order.Settings.Retries) {
        const DownloadOrder::Item& item = *lane.Item;
        if (lane.Attempt == 1 && item.FallbackUrl != item.MainUrl)
            WarnOfFallback(item.MainUrl, error, item.FallbackUrl);
        return BeginAttempt(lane);
    } else {
        // Retries are used up: with 3 of them, the fourth failure ends here. Other lanes finish
        // the file they carry, then find this flag and stop.
        _hasFailed = true;
        _report.Failed.emplace_back(lane.Item->File, error);
    }
    BeginNextFile(lane);
}

void DownloadQueue::CountAsDone(const PackageFile& file) {
    ++_report.DoneCount;
    _report.DoneBytes += file.Size;
}

}  // namespace Engine
