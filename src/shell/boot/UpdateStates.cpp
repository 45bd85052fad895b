/*
 * Brings the two resource packages up to date in a chain of states, each of which names its
 * successor, up to FsmStartGame. A failed manifest, too little storage or a failed download leaves
 * the boot in the current state, with an event or a log line to tell of it. FsmCreateDownloader
 * hands its downloaders over through BootManager, so it must run before FsmDownloadWebFiles. It
 * goes on by itself only when nothing is to be fetched, and otherwise announces the files and
 * waits.
 */
#include "shell/boot/UpdateStates.h"

#include "engine/assets/AssetManager.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/BootManager.h"
#include "shell/core/BIEvents.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/sdk/BI.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;
using Resource = ResourceEventDefine;

namespace {

constexpr int ManifestTimeoutSeconds = 30;
// Downloaders made with these settings are only asked for their size and never started.
constexpr DownloadSettings ForSizing{.Concurrency = 1, .Retries = 1, .TimeoutSeconds = 60};
constexpr DownloadSettings ForDownload{.Concurrency = 10, .Retries = 3, .TimeoutSeconds = 60};
constexpr int64_t ClearingSliceMilliseconds = 100;

ResourcePackage& FishPackage() {
    return AssetManager::GetPackage(Global::FishPackageName);
}

ResourcePackage& RawPackage() {
    return AssetManager::GetPackage(Global::RawPackageName);
}

/// Reports a failure, and answers false.
template <class FailureMessage>
bool Check(const OperationResult& result) {
    if (result.Succeeded()) return true;
    GameLogger::LogWarning(result.Error);
    FailureMessage::SendEvent();
    return false;
}

// Answers false only after the matching failure event has been sent, so the caller can simply
// stop.
Task<bool> UpdatePackage(ResourcePackage* package) {
    std::string version = Global::resourceVer.value_or("");
    // An empty version counts as none, and then the package asks the server for its own. A version
    // from Global is used for either package as it stands.
    if (version.empty()) {
        const VersionResult current = co_await package->RequestPackageVersionAsync(true, ManifestTimeoutSeconds);
        if (!Check<Resource::VersionUpdateFailed>(current)) co_return false;
        version = current.PackageVersion;
    } else {
        GameLogger::Info("Package " + package->PackageName() +
                         " skip request package version and ues global scrpit value : " + version);
    }
    const OperationResult updated = co_await package->UpdatePackageManifestAsync(version, ManifestTimeoutSeconds);
    co_return Check<Resource::ManifestUpdateFailed>(updated);
}

void LogFileBegin(const DownloadFileData& file) {
    Log::Info(Format("Boot Downloading  {0},{1},{2}", file.PackageName, file.FileName, file.FileSize));
}

// The callbacks are set before the download begins, so that an early error or progress report is
// not lost. The downloader is held by reference and has to outlive the returned task.
Task<OperationResult> Begin(Downloader& downloader) {
    downloader.DownloadErrorCallback = &Resource::WebFileDownloadFailed::SendEvent;
    downloader.DownloadUpdateCallback = &Resource::DownloadProgress::SendEvent;
    downloader.DownloadFileBeginCallback = &LogFileBegin;
    return downloader.BeginDownload();
}

}  // namespace

void FsmUpdateManifest::OnEnter() {
    AnnounceStep();
    StartRoutine(UpdateManifest());
}

Routine FsmUpdateManifest::UpdateManifest() {
    const std::array packages{&FishPackage(), &RawPackage()};
    for (ResourcePackage* package : packages) {
        const bool isUpdated = co_await UpdatePackage(package);
        // The first failure ends the routine, so the raw package is not tried after the fish
        // package has failed.
        if (!isUpdated) co_return;
    }
    ChangeState("FsmCreateDownloader");
}

void FsmCreateDownloader::OnEnter() {
    AnnounceStep();
    CreateDownloader();
}

void FsmCreateDownloader::CreateDownloader() {
    // The sum covers everything the packages lack, not just the groups downloaded below. With 300
    // MB missing in all, 80 MB of it in those groups, and 200 MB free, the boot stops here
    // although the 80 MB would fit.
    const int64_t needed = FishPackage().CreateResourceDownloader(ForSizing)->TotalDownloadBytes() +
                           RawPackage().CreateResourceDownloader(ForSizing)->TotalDownloadBytes();
    if (!CheckMobileStorageSpaceEnough(needed)) return Resource::LowStorageSpace::SendEvent();

    const auto fish = FishPackage().CreateResourceDownloader({"base", "lobby_base", "fish_base"}, ForDownload);
    const auto raw = RawPackage().CreateResourceDownloader({"base"}, ForDownload);
    // Stored even when there is nothing to download, so BootManager holds the pair that belongs to
    // the current manifests.
    BootManager::Instance().FishPackageDownloader = fish;
    BootManager::Instance().RawPackageDownloader = raw;

    // With no files the download state is skipped, and with it the begin and end reports.
    if (const int count = fish->TotalDownloadCount() + raw->TotalDownloadCount(); count == 0) {
        GameLogger::Info("Not found update web files !");
        ChangeState("FsmResourceDone");
    } else {
        GameLogger::InfoFormat("Found update web files : {0}", count);
        Resource::FoundUpdateFiles::SendEvent(count, fish->TotalDownloadBytes() + raw->TotalDownloadBytes());
    }
}

bool FsmCreateDownloader::CheckMobileStorageSpaceEnough(int64_t totalDownloadSize) {
    if (totalDownloadSize == 0) return true;
    const int64_t free = Framework4Orvex::Instance()->sdkInterface().GetDeviceAvailableSpace();
    // A negative answer means that the free space is unknown.
    if (free < 0) return true;

    GameLogger::InfoFormat("Mobile free space = {0} Download total bytes = {1}", free, totalDownloadSize);
    // The comparison is strict: 500 bytes free for 500 bytes needed counts as too little.
    if (free > totalDownloadSize) return true;
    BI::Instance().ReportBi(BIEvents::DEVICE_FREE_SPACE_LACK,
                            {"proj_free_space", free, "proj_need_space", totalDownloadSize});
    return false;
}

void FsmDownloadWebFiles::OnEnter() {
    AnnounceStep();
    StartRoutine(Download());
}

Routine FsmDownloadWebFiles::Download() {
    // These local pointers keep the downloaders alive while the routine is suspended, as the array
    // below holds only raw pointers.
    const auto fish = BootManager::Instance().FishPackageDownloader;
    const auto raw = BootManager::Instance().RawPackageDownloader;
    if (!fish || !raw) throw NullReferenceError("There are no downloaders yet: enter FsmCreateDownloader first");

    // Taken once before the download, so that the begin and end reports carry the same size.
    const Values totals{"proj_total_size", fish->TotalDownloadBytes() + raw->TotalDownloadBytes(), "proj_source",
                        "boot"};
    BI::Instance().ReportBi(BIEvents::CDN_DOWNLOAD_BEGIN, totals);
    const std::array downloaders{fish.get(), raw.get()};
    for (Downloader* downloader : downloaders) {
        const OperationResult result = co_await Begin(*downloader);
        // Ends without the end report and without a state change. Telling the user is left to the
        // error callback set in Begin.
        if (!result.Succeeded()) co_return GameLogger::LogWarning(result.Error);
    }
    BI::Instance().ReportBi(BIEvents::CDN_DOWNLOAD_END, totals);
    ChangeState("FsmResourceDone");
}

void FsmResourceDone::OnEnter() {
    ReportStep();
    ChangeState("FsmClearUnusedFiles");
}

void FsmClearUnusedFiles::OnEnter() {
    AnnounceStep();
    StartRoutine(ClearUnusedFiles());
}

void FsmClearUnusedFiles::OnUpdate() {
    // Empty until the routine has started the clearing.
    if (!_op) return;
    const int percent = static_cast<int>(_op->Progress() * 100);
    // The exchange stores the new value and yields the old one, so an event goes out only when the
    // whole per cent changes: 0.421 and 0.428 both give 42 and send one event. The start value of
    // -1 lets 0 be sent too.
    if (std::exchange(_lastProgress, percent) != percent) Resource::ClearCacheProgress::SendEvent(percent);
}

Routine FsmClearUnusedFiles::ClearUnusedFiles() {
    // Limits the time that asset operations take at a stretch, so that frames still get through
    // and OnUpdate can report progress.
    AssetManager::SetOperationTimeSlice(ClearingSliceMilliseconds);
    const ClearCacheOperation clearing = FishPackage().ClearUnusedBundleFilesAsync();
    // Kept before the wait begins, since OnUpdate reads the progress while this routine is
    // suspended.
    _op = clearing;
    co_await clearing;
    // The slice belongs to AssetManager and not to this operation, so the limit has to be lifted
    // again for whatever loads next. The clearing's result is not looked at.
    AssetManager::SetOperationTimeSlice(std::numeric_limits<int64_t>::max());
    ChangeState("FsmStartGame");
}
