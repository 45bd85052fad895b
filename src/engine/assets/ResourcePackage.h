#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ClearCacheOperation.h"
#include "engine/assets/PackageContent.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

/// A location that names no asset of a package, or several.
struct MissingAssetError : IoError {
    MissingAssetError(std::string package, std::string location, const std::string& message)
        : IoError(message), Package(std::move(package)), Location(std::move(location)) {}

    std::string Package;
    std::string Location;
};

/// A named set of assets that is updated as a whole: initialise it, ask for its version, update its manifest, and load.
/// A file that has not been downloaded by then is fetched when it is first loaded.
///
/// A location is an asset's path or its bare name, with or without the extension. `AssetManager` makes the packages
/// and owns them for the whole run. Main thread only.
class ResourcePackage final : public AssetSource {
public:
    explicit ResourcePackage(std::string name) : _name(std::move(name)) {}

    const std::string& PackageName() const { return _name; }

    /// After a failure it may be tried again. In simulation the package is ready for loads once this returns.
    Task<OperationResult> InitializeAsync(PackageParameters parameters);
    bool IsInitialized() const { return _parameters.has_value(); }

    /// Both try the main address and then the fallback, each for `timeoutSeconds`. A downloaded manifest must verify
    /// under `content.publicKey`, and name this package and that version.
    Task<VersionResult> RequestPackageVersionAsync(bool appendTimeStamp = true, int timeoutSeconds = 60);
    Task<OperationResult> UpdatePackageManifestAsync(std::string version, int timeoutSeconds = 60);

    /// For every file that the package lacks, or for those of them that have one of the tags.
    std::shared_ptr<Downloader> CreateResourceDownloader(DownloadSettings settings) const;
    std::shared_ptr<Downloader> CreateResourceDownloader(const std::vector<std::string>& tags,
                                                         DownloadSettings settings) const;

    ClearCacheOperation ClearUnusedBundleFilesAsync() const;

    /// False also while there is no manifest.
    bool CheckLocationValid(std::string_view location) const { return Locate(location).has_value(); }

    /// The synchronous loads throw on a failure, a `MissingAssetError` for a location that names no asset, and hold up
    /// the frame if their file has to be fetched.
    /// The asynchronous ones end on a later frame, and report a failure through the handle.
    template <class T>
    AssetHandle LoadAssetSync(std::string_view location) {
        return LoadAssetSync(location, typeid(T));
    }
    template <class T>
    AssetHandle LoadAssetAsync(std::string location) {
        return AssetHandle(LoadAsset(std::move(location), typeid(T)));
    }
    AssetHandle LoadRawFileSync(std::string_view location);
    AssetHandle LoadRawFileAsync(std::string location) { return AssetHandle(LoadRawFile(std::move(location))); }

    std::optional<std::string> Locate(std::string_view path) const override;
    std::string Describe(const std::string& path) const override { return _name + ":" + path; }

private:
    using Accept = std::function<void(const std::string& text)>;

    Bytes Read(const std::string& path) override;

    void Initialize(PackageParameters parameters);
    const PackageParameters& Parameters() const;
    const std::shared_ptr<PackageContent>& Content() const;
    void Activate(std::shared_ptr<const Manifest> manifest);
    void AcceptManifest(std::string_view signedText, const std::string& version);
    Task<OperationResult> ReadText(std::string fileName, std::string query, int timeoutSeconds, Accept accept);
    std::shared_ptr<Downloader> CreateDownloader(const std::function<bool(const PackageFile&)>& isWanted,
                                                 DownloadSettings settings) const;

    Manifest::Location Require(std::string_view location) const;
    Manifest::Location RequireRaw(std::string_view location) const;
    AssetHandle LoadAssetSync(std::string_view location, std::type_index type);
    Task<AssetHandle::Outcome> LoadAsset(std::string location, std::type_index type);
    Task<AssetHandle::Outcome> LoadRawFile(std::string location);
    AssetHandle::Outcome RawOutcome(PackageContent::Loaded loaded) const;
    Task<> Delay() const;
    AssetHandle::Outcome Import(std::string path, std::type_index type, PackageContent::Loaded loaded);

    std::string _name;
    std::optional<PackageParameters> _parameters;
    FileStore _store;
    std::shared_ptr<PackageContent> _content;
    std::map<std::string, Bytes> _readAhead;  ///< By path: what `Read` is about to be asked for.
};

}  // namespace Engine
