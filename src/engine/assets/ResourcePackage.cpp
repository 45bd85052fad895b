/*
 * Runs a package from its set-up to the loading of its assets. `Initialize` settles where files
 * come from, a version is requested, and its manifest is then read, checked and made current by
 * `Activate`; simulation activates the folder's manifest right away. Loads resolve a location in
 * the current manifest, get checked bytes from `PackageContent` and pass them to the importer
 * through `_readAhead`. Updating swaps `_content` for a new object, so a load that waits keeps the
 * old one alive and must look again afterwards. The operations that set up and update report
 * failures in their results, while the loads throw.
 */
#include "engine/assets/ResourcePackage.h"

#include "engine/assets/ContentSettings.h"
#include "engine/assets/Signature.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"

namespace Engine {
namespace {

constexpr const char* SimulatedVersion = "Simulate";

class WebServer final : public IRemoteServices {
    std::string GetRemoteMainURL(const std::string& fileName) const override {
        return Settings::Text("hosts.app") + "/streaming/packages/" + fileName;
    }
    // Equal addresses make `ReadText` drop the second, so a failed request is not repeated.
    std::string GetRemoteFallbackURL(const std::string& fileName) const override { return GetRemoteMainURL(fileName); }
};

// Turns an exception into the text of a result, so that a coroutine can return the failure instead
// of throwing it.
OperationResult Attempt(const std::function<void()>& work) try {
    work();
    return {};
} catch (const std::exception& error) {
    return {error.what()};
}

std::string TimeStampQuery() {
    // The number differs from request to request, so a cache that goes by the address has no old
    // answer to give.
    return fmt::format("?{}", std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Task<OperationResult> ResourcePackage::InitializeAsync(PackageParameters parameters) {
    co_return Attempt([&] { Initialize(std::move(parameters)); });
}

// Everything is built in local variables first. An exception from the checks or the store leaves
// `_parameters` and `_store` as they were, and another attempt can follow.
void ResourcePackage::Initialize(PackageParameters parameters) {
    using enum PlayMode;
    const PlayMode mode = parameters.Mode;
    if (IsInitialized()) throw InvalidOperationError(_name + " is initialised already");
    // Relies on the order of the enumerators: `Custom` comes after `Web` and is refused, as is any
    // number outside the enumeration.
    if (mode < EditorSimulate || mode > Web) throw NotImplementedError("No package runs in the mode " + ToString(mode));

    FileStore store{.KeepsExtensions = parameters.Option<bool>(PackageOption::AppendFileExtension)};
    if (mode == Offline || mode == Host) {
        store.BuiltIn = parameters.Root.empty() ? ContentSettings::BuiltIn() : parameters.Root;
    }
    if (mode == Host || mode == Web) {
        if (ContentSettings::PublicKey().empty()) {
            throw InvalidOperationError("Downloads cannot be checked without a key: set content.publicKey");
        }
        // The default comes before the check for null, so only host mode can fail there.
        if (mode == Web && !parameters.RemoteServices) parameters.RemoteServices = std::make_shared<WebServer>();
        if (!parameters.RemoteServices) throw ArgumentError("Host mode needs remote services");
        store.Cache = Paths::Data() / "packages" / _name;
        store.Prepare();
    } else {
        // Even services that were passed in are dropped. Their absence is what tells `Lacks`,
        // `ReadText` and `AcceptManifest` that there is no server.
        parameters.RemoteServices = nullptr;
    }
    // Must come before the parameters are moved away.
    auto simulated = mode == EditorSimulate ? Manifest::OfFolder(_name, SimulatedVersion, parameters.Root) : nullptr;

    _parameters = std::move(parameters);
    _store = std::move(store);
    // `Activate` copies the stored parameters and the store, so both have to be in place.
    if (simulated) Activate(std::move(simulated));
}

const PackageParameters& ResourcePackage::Parameters() const {
    if (!_parameters) throw InvalidOperationError(_name + " is not initialised");
    return *_parameters;
}

const std::shared_ptr<PackageContent>& ResourcePackage::Content() const {
    if (!_content) throw InvalidOperationError(_name + " has no manifest yet: update it first");
    return _content;
}

void ResourcePackage::Activate(std::shared_ptr<const Manifest> manifest) {
    // Each manifest gets a content object of its own, because what that remembers is tied to the
    // records of one manifest. Loads under way keep the previous object through their own
    // pointers.
    _content = std::make_shared<PackageContent>(std::move(manifest), Parameters(), _store);
    ForgetLoadedAssets();
}

Task<VersionResult> ResourcePackage::RequestPackageVersionAsync(bool appendTimeStamp, int timeoutSeconds) {
    VersionResult result;
    if (IsInitialized() && Parameters().Mode == PlayMode::EditorSimulate) {
        result.PackageVersion = SimulatedVersion;
        co_return result;
    }
    // The lambda refers to `result` in this coroutine's frame, which lasts until `ReadText` has
    // ended.
    const Accept accept = [&](const std::string& text) {
        // "1.4" with a line break after it is accepted as "1.4". A web page sent in place of the
        // file fails on its "<", and the exception makes `ReadText` go on to the fallback address.
        if (!Manifest::IsPlainName(Trim(text))) throw FormatError("The answer is no version");
        result.PackageVersion = Trim(text);
    };
    const std::string query = appendTimeStamp ? TimeStampQuery() : "";
    const OperationResult read = co_await ReadText(Manifest::VersionFileName(_name), query, timeoutSeconds, accept);
    result.Error = read.Error;
    co_return result;
}

Task<OperationResult> ResourcePackage::UpdatePackageManifestAsync(std::string version, int timeoutSeconds) {
    if (IsInitialized() && Parameters().Mode == PlayMode::EditorSimulate) {
        // The folder is scanned again, so files added since then are found. Any version is
        // accepted and becomes that of the new manifest.
        co_return Attempt([&] { Activate(Manifest::OfFolder(_name, version, Parameters().Root)); });
    }
    std::string fileName;
    // A version that cannot be part of a file name fails here, before any request is made.
    const OperationResult named = Attempt([&] { fileName = Manifest::FileName(_name, version); });
    if (!named.Succeeded()) co_return named;

    const Accept accept = [&](const std::string& text) { AcceptManifest(text, version); };
    const std::string noQuery;
    co_return co_await ReadText(fileName, noQuery, timeoutSeconds, accept);
}

void ResourcePackage::AcceptManifest(std::string_view signedText, const std::string& version) {
    // What is shipped with the app is as trustworthy as the key that is shipped with it.
    if (Parameters().RemoteServices && !Signature::Verify(signedText, ContentSettings::PublicKey())) {
        // An error rather than the warning of a failed download: no retry mends it, only the settings or the content.
        Log::Error(
            fmt::format("The manifest of {} {} does not verify under content.publicKey: sign the content with "
                        "the key whose public half the setting holds",
                        _name, version));
        throw FormatError("The manifest's signature does not verify under content.publicKey");
    }
    // Parsing waits until the signature has been verified, so a downloaded text that fails the
    // check never reaches the parser.
    auto manifest = Manifest::Parse(Signature::Strip(signedText));
    // A signature proves who made a manifest, not which one was asked for: that of another package
    // or an older version verifies just as well.
    if (manifest->Package() != _name || manifest->Version() != version) {
        throw FormatError(fmt::format("The manifest is that of {} {}", manifest->Package(), manifest->Version()));
    }
    // Comes last, so a refused manifest leaves the current content in use.
    Activate(std::move(manifest));
}

Task<OperationResult> ResourcePackage::ReadText(std::string fileName, std::string query, int timeoutSeconds,
                                                Accept accept) {
    if (!IsInitialized() || !Parameters().RemoteServices) {
        co_return Attempt([&] {
            // Called for its exception alone: before initialisation, the result then says so.
            Parameters();
            accept(Files::ReadText(_store.BuiltIn / fileName));
        });
    }

    const IRemoteServices& remote = *Parameters().RemoteServices;
    std::vector<std::string> urls{remote.GetRemoteMainURL(fileName), remote.GetRemoteFallbackURL(fileName)};
    if (urls.front() == urls.back()) urls.pop_back();

    OperationResult result;
    for (const std::string& url : urls) {
        const HttpRequest request{.Url = url + query, .TimeoutSeconds = static_cast<float>(timeoutSeconds)};
        const HttpResponse response = co_await Http::Send(request);
        // An answer that `accept` refuses counts as a failed request, so a faulty file on the main
        // server still leads to the fallback.
        const std::string error = response.Succeeded() ? Attempt([&] { accept(response.Body); }).Error : response.Error;
        if (error.empty()) co_return OperationResult();
        // Comparing addresses tells the first round from the second; the warning is due only when
        // another address follows.
        if (&url == &urls.front() && urls.size() > 1) WarnOfFallback(url, error, urls.back());
        // When both fail, the result gives both reasons, joined by "; ". A success on the second
        // address drops the first error.
        result.Error += fmt::format("{}{}: {}", result.Error.empty() ? "" : "; ", url, error);
    }
    co_return result;
}

std::shared_ptr<Downloader> ResourcePackage::CreateResourceDownloader(DownloadSettings settings) const {
    return CreateDownloader([](const PackageFile&) { return true; }, settings);
}

std::shared_ptr<Downloader> ResourcePackage::CreateResourceDownloader(const std::vector<std::string>& tags,
                                                                      DownloadSettings settings) const {
    // One shared tag is enough. A file without tags is never chosen, nor is anything for an empty
    // list. Capturing by reference is sound because the filter has done its work before this
    // returns.
    return CreateDownloader(
        [&](const PackageFile& file) { return std::ranges::find_first_of(file.Tags, tags) != file.Tags.end(); },
        settings);
}

std::shared_ptr<Downloader> ResourcePackage::CreateDownloader(const std::function<bool(const PackageFile&)>& isWanted,
                                                              DownloadSettings settings) const {
    std::vector<const PackageFile*> files;
    std::set<std::string_view> names;  // Raw assets of equal content share a file.
    for (const PackageFile& file : Content()->GetManifest().Files()) {
        // The name is noted last, after the other tests. If two records share a file and only the
        // second has the wanted tag, the first must not use up the name, or the file would be left
        // out.
        if (isWanted(file) && _content->Lacks(file) && names.insert(file.Name).second) files.push_back(&file);
    }
    return std::make_shared<Downloader>(_content->Order(files, settings));
}

ClearCacheOperation ResourcePackage::ClearUnusedBundleFilesAsync() const {
    return {_store, Content()->GetManifest()};
}

std::optional<std::string> ResourcePackage::Locate(std::string_view path) const {
    // Before the first manifest the answer is empty rather than an exception, unlike in `Require`.
    const Manifest::Location* found = _content ? _content->GetManifest().Find(path) : nullptr;
    return found ? std::optional(std::string(found->Path)) : std::nullopt;
}

Manifest::Location ResourcePackage::Require(std::string_view location) const {
    // The copy still points into the manifest, so it is good only while the content it came from
    // lives.
    if (const Manifest::Location* found = Content()->GetManifest().Find(location)) return *found;
    throw MissingAssetError(_name, std::string(location),
                            fmt::format("{} has no asset \"{}\", or several of that name", _name, location));
}

Manifest::Location ResourcePackage::RequireRaw(std::string_view location) const {
    const Manifest::Location asset = Require(location);
    // `Entry` is set only for an asset within a bundle, which has no file of its own to hand out.
    if (asset.Entry) throw IoError(Describe(std::string(asset.Path)) + " is in a bundle: load it as an asset");
    return asset;
}

Bytes ResourcePackage::Read(const std::string& path) {
    // Taking the entry out lets the bytes be moved instead of copied. They serve one read; the
    // next one of the same path goes to the content.
    auto ready = _readAhead.extract(path);
    return ready ? std::move(ready.mapped()) : Content()->Read(Require(path)).Content;
}

AssetHandle::Outcome ResourcePackage::Import(std::string path, std::type_index type, PackageContent::Loaded loaded) {
    _readAhead[path] = std::move(loaded.Content);
    // Its deleter runs when the scope ends, even though the pointer is null. Bytes that the import
    // did not take are thus removed, also when `Load` throws.
    const std::shared_ptr<void> whileImporting(nullptr, [&](void*) { _readAhead.erase(path); });
    return {.LoadedAsset = Load(path, type), .Bundle = std::move(loaded.Bundle)};
}

AssetHandle ResourcePackage::LoadAssetSync(std::string_view location, std::type_index type) {
    const Manifest::Location asset = Require(location);
    const std::string path(asset.Path);
    if (auto shared = FindLoaded(path, type)) return AssetHandle({.LoadedAsset = std::move(shared)});
    // `Require` has already thrown if there was no manifest, so `_content` is set here.
    return AssetHandle(Import(path, type, _content->Read(asset)));
}

Task<AssetHandle::Outcome> ResourcePackage::LoadAsset(std::string location, std::type_index type) {
    co_await Delay();
    while (true) {
        // A pointer of its own, since an update may replace `_content` during the wait; the views
        // in `asset` depend on the old manifest.
        const auto content = Content();
        const Manifest::Location asset = Require(location);
        const std::string path(asset.Path);
        // Asked in every round, as another load may have finished the asset in the meantime.
        if (auto shared = FindLoaded(path, type)) co_return AssetHandle::Outcome{.LoadedAsset = std::move(shared)};

        auto loaded = co_await content->ReadAsync(asset);
        // After an update of the manifest, the old bytes must not pass for the new asset.
        if (content == _content) co_return Import(path, type, std::move(loaded));
    }
}

AssetHandle ResourcePackage::LoadRawFileSync(std::string_view location) {
    return AssetHandle(RawOutcome(Content()->Read(RequireRaw(location))));
}

Task<AssetHandle::Outcome> ResourcePackage::LoadRawFile(std::string location) {
    co_await Delay();
    const Manifest::Location file = RequireRaw(location);
    // What comes back owns its bytes and path, so the manifest may be replaced during the wait.
    co_return RawOutcome(co_await Content()->ReadAsync(file));
}

AssetHandle::Outcome ResourcePackage::RawOutcome(PackageContent::Loaded loaded) const {
    // The bytes that were checked travel on, since the file on disk may change after its check.
    return {.RawFile = std::move(loaded.File),
            .RawContent = std::make_shared<const Bytes>(std::move(loaded.Content)),
            .Decryption = Parameters().DecryptionServices};
}

Task<> ResourcePackage::Delay() const {
    int frames = 1;
    if (IsInitialized() && Parameters().Mode == PlayMode::EditorSimulate) {
        // Options that are not set read as 0.
        frames = Random::Range(Parameters().Option<int>(PackageOption::AsyncSimulateMinFrame),
                               Parameters().Option<int>(PackageOption::AsyncSimulateMaxFrame) + 1);
    }
    // The count is tested after the wait, so even 0 takes one frame and no asynchronous load ends
    // within the call that began it.
    do {
        co_await NextFrame();
    } while (--frames > 0);
}

}  // namespace Engine
