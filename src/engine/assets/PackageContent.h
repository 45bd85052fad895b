#pragma once

#include "engine/assets/Downloader.h"
#include "engine/assets/PackageParameters.h"

namespace Engine {

/// Gives the bytes of one version of a package. Nothing leaves it unchecked, and a file that is missing or damaged is
/// fetched on the way. A failure is an exception. Always owned by a `shared_ptr`. Main thread only.
class PackageContent final : public std::enable_shared_from_this<PackageContent> {
public:
    struct Loaded {
        Bytes Content;
        std::shared_ptr<AssetBundle> Bundle;  ///< It stays open for the next asset while somebody holds this.
        Path File;                            ///< Where the file of the asset lies.
    };

    PackageContent(std::shared_ptr<const Manifest> manifest, PackageParameters parameters, FileStore store)
        : _manifest(std::move(manifest)), _parameters(std::move(parameters)), _store(std::move(store)) {}

    const Manifest& GetManifest() const { return *_manifest; }

    /// Whether a download would have to bring the file.
    bool Lacks(const PackageFile& file) const;
    DownloadOrder Order(const std::vector<const PackageFile*>& files, DownloadSettings settings) const;

    /// Where a sound copy of the file lies.
    Path Provide(const PackageFile& file);
    Task<Path> ProvideAsync(const PackageFile* file);

    /// An asset's bytes, or a raw file's, as they were checked. The asynchronous form also fetches what the asset may
    /// refer to.
    Loaded Read(Manifest::Location asset);
    Task<Loaded> ReadAsync(Manifest::Location asset);

private:
    /// What is known of a file in this run.
    struct Use {
        std::optional<Path> Sound;  ///< Of a bundle only, whose assets are checked again at every read.
        std::weak_ptr<AssetBundle> Bundle;
        std::weak_ptr<Downloader> Fetch;
    };

    std::optional<Path> KnownPath(const PackageFile& file);
    Path Remember(const PackageFile& file, Path path);
    void RequireServer(const PackageFile& file) const;
    Task<> FetchAsync(const PackageFile* file);
    Task<> FetchNeedsAsync(const PackageFile* file);
    std::shared_ptr<AssetBundle> Open(const PackageFile& file, const Path& path);
    Task<std::shared_ptr<AssetBundle>> OpenAsync(const PackageFile* file, Path path);
    void Distrust(const PackageFile& file);

    std::shared_ptr<const Manifest> _manifest;
    PackageParameters _parameters;
    FileStore _store;
    std::map<const PackageFile*, Use> _uses;
};

}  // namespace Engine
