/*
 * Finds, fetches, opens and checks the files behind a package's assets. A read gets a path from
 * `Provide`, opens the bundle there if it is one, and lets `Extract` compare the bytes with the
 * manifest; on a failure it forgets what it knew of the file and tries once more. The asynchronous
 * methods take the same path, with searching and extracting on workers. `_uses` links them all: it
 * remembers sound paths, open bundles and running downloads by the address of the file's record,
 * so those records must belong to this object's manifest.
 */
#include "engine/assets/PackageContent.h"

#include "engine/assets/DownloadQueue.h"
#include "engine/base/WorkerPool.h"

namespace Engine {
namespace {

/// The very bytes that are handed on are compared with the manifest, so nothing can change them after the check.
Bytes Extract(const Manifest::Location& asset, const Path& path, const AssetBundle* bundle) {
    Bytes content = bundle ? bundle->Read(asset.Entry->Path, asset.Entry->Size) : Files::ReadBytes(path);
    const std::string& digest = bundle ? asset.Entry->Sha256 : asset.File->Sha256;
    // The manifest of an unpacked folder has no digests, so its files pass unchecked.
    if (!digest.empty() && Crypto::ToHex(Crypto::Sha256(content)) != digest) {
        throw FormatError(fmt::format("{} does not match the manifest", asset.Path));
    }
    return content;
}

}  // namespace

bool PackageContent::Lacks(const PackageFile& file) const {
    // Without remote services nothing counts as lacking, even a file that is missing, since no
    // download could bring it.
    return _parameters.RemoteServices && !_store.IsBuiltIn(file) && !_store.IsCached(file);
}

DownloadOrder PackageContent::Order(const std::vector<const PackageFile*>& files, DownloadSettings settings) const {
    DownloadOrder order{_manifest, _store, settings};
    for (const PackageFile* file : files) {
        // The services must exist once there is a file to order. `Provide` and `FetchAsync` ensure
        // that with `RequireServer`, and a list filtered by `Lacks` is empty without them.
        order.Items.push_back({file, _parameters.RemoteServices->GetRemoteMainURL(file->Name),
                               _parameters.RemoteServices->GetRemoteFallbackURL(file->Name)});
    }
    return order;
}

Path PackageContent::Provide(const PackageFile& file) {
    if (const auto known = KnownPath(file)) return *known;
    if (const auto sound = _store.FindSound(file)) return Remember(file, *sound);

    RequireServer(file);
    const DownloadOrder order = Order({&file}, {});
    DownloadQueue queue(order);
    // This blocks the calling thread until the download has ended.
    queue.Wait();
    if (const auto failed = queue.TakeReport().Failed; !failed.empty()) {
        throw IoError(fmt::format("Cannot download {}: {}", file.Name, failed.front().second));
    }
    return Remember(file, _store.CachePath(file));
}

Task<Path> PackageContent::ProvideAsync(const PackageFile* file) {
    // The coroutine goes on using members after its waits, so it holds its owner until it ends.
    const auto alive = shared_from_this();
    if (const auto known = KnownPath(*file)) co_return *known;

    // The worker gets its own store, and a share in the manifest that `file` points into, so it
    // depends on nothing that the main thread may drop.
    const auto search = [store = _store, manifest = _manifest, file] { return store.FindSound(*file); };
    if (const auto sound = co_await WorkerPool::Run(search)) co_return Remember(*file, *sound);

    co_await FetchAsync(file);
    co_return Remember(*file, _store.CachePath(*file));
}

PackageContent::Loaded PackageContent::Read(Manifest::Location asset) {
    for (bool isRetry = false;; isRetry = true) {
        // Outside the `try`: a failed download ends the read at once. Only a failure to open or
        // check the file leads to the second round.
        const Path path = Provide(*asset.File);
        try {
            const auto bundle = Open(*asset.File, path);
            return {Extract(asset, path, bundle.get()), bundle, path};
        } catch (const Error&) {
            if (isRetry) throw;
            Distrust(*asset.File);
        }
    }
}

Task<PackageContent::Loaded> PackageContent::ReadAsync(Manifest::Location asset) {
    const auto alive = shared_from_this();
    const Task<> needs = FetchNeedsAsync(asset.File);
    for (bool isRetry = false;; isRetry = true) {
        const Path path = co_await ProvideAsync(asset.File);
        // What the asset refers to must have arrived before its bundle is opened. A failure here
        // is not retried either.
        co_await needs;
        try {
            const auto bundle = co_await OpenAsync(asset.File, path);
            // `asset` consists of a view and pointers into the manifest, so the worker's copy of
            // it needs the manifest kept alive.
            const auto read = [=, manifest = _manifest] {
                return Loaded{Extract(asset, path, bundle.get()), bundle, path};
            };
            co_return co_await WorkerPool::Run(read);
        } catch (const Error&) {
            if (isRetry) throw;
            Distrust(*asset.File);
        }
    }
}

std::optional<Path> PackageContent::KnownPath(const PackageFile& file) {
    return _parameters.Mode == PlayMode::EditorSimulate ? _parameters.Root / file.Name : _uses[&file].Sound;
}

Path PackageContent::Remember(const PackageFile& file, Path path) {
    // A raw file is never remembered, so each load searches the store for it again.
    if (file.IsBundle()) _uses[&file].Sound = path;
    return path;
}

void PackageContent::Distrust(const PackageFile& file) {
    // With the path gone, the next `Provide` searches the store again and downloads if it finds no
    // sound copy. In simulation the path stays the same, so the retry merely reads the file again.
    _uses[&file].Sound.reset();
    _uses[&file].Bundle.reset();
}

void PackageContent::RequireServer(const PackageFile& file) const {
    if (_parameters.RemoteServices) return;
    throw IoError(
        fmt::format("{} is missing or damaged: install the app again", (_store.BuiltIn / file.Name).string()));
}

Task<> PackageContent::FetchAsync(const PackageFile* file) {
    RequireServer(*file);
    auto downloader = _uses[file].Fetch.lock();
    // Loads that need the same file at the same time share one downloader. One that is done is
    // replaced, so an earlier failure does not stick.
    if (!downloader || downloader->IsDone()) {
        _uses[file].Fetch = downloader = std::make_shared<Downloader>(Order({file}, {}));
    }
    const OperationResult result = co_await downloader->BeginDownload();
    if (!result.Succeeded()) throw IoError(result.Error);
}

Task<> PackageContent::FetchNeedsAsync(const PackageFile* file) {
    std::vector<Task<>> fetches;
    // Only this list is followed, not the `Needs` of the files in it.
    for (const size_t index : file->Needs) {
        const PackageFile& needed = _manifest->Files()[index];
        if (Lacks(needed)) fetches.push_back(FetchAsync(&needed));
    }
    for (const Task<>& fetch : fetches) {
        co_await fetch;
    }
}

std::shared_ptr<AssetBundle> PackageContent::Open(const PackageFile& file, const Path& path) {
    auto bundle = _uses[&file].Bundle.lock();
    // A raw file yields null, by which `Extract` knows to read the file itself.
    if (bundle || !file.IsBundle()) return bundle;

    const auto& hook = _parameters.DecryptionServices;
    try {
        bundle = hook ? hook->LoadAssetBundle({path, file.Crc}).Result
                      : AssetBundle::LoadFromStream(std::make_shared<FileStream>(path), file.Crc);
    } catch (const FormatError&) {
        if (!hook) throw;
        bundle = hook->LoadAssetBundleFallback({path, file.Crc}).Result;
    }
    // Held weakly, so the bundle closes once the last `Loaded` or handle that shares it is gone.
    _uses[&file].Bundle = bundle;
    return bundle;
}

Task<std::shared_ptr<AssetBundle>> PackageContent::OpenAsync(const PackageFile* file, Path path) {
    auto bundle = _uses[file].Bundle.lock();
    if (bundle || !file->IsBundle()) co_return bundle;

    const auto& hook = _parameters.DecryptionServices;
    const auto request = hook ? hook->LoadAssetBundleAsync({path, file->Crc}).CreateRequest
                              : AssetBundle::LoadFromStreamAsync(std::make_shared<FileStream>(path), file->Crc);
    try {
        _uses[file].Bundle = bundle = co_await request;
    } catch (const FormatError&) {
        // `Open` first looks for a bundle that another load has opened in the meantime, then tries
        // the ordinary way again.
        bundle = Open(*file, path);  // That way leads on to the fallback.
    }
    co_return bundle;
}

}  // namespace Engine
