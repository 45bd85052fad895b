#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Engine {

/// An asset within a bundle.
struct BundleEntry {
    std::string Path;
    int64_t Size = 0;
    std::string Sha256;
};

/// One file of a package as a server offers it: a bundle of assets, or one asset as it is.
struct PackageFile {
    std::string Name;
    int64_t Size = 0;
    std::string Sha256;  ///< In lower-case hexadecimal digits.
    std::vector<std::string> Tags;
    std::vector<size_t> Needs;  ///< By index, all the other files that hold what its assets refer to.

    std::string RawPath;  ///< The asset that it is; empty for a bundle.
    std::vector<BundleEntry> Entries;
    uint32_t Crc = 0;  ///< See `AssetBundle::Crc`.

    bool IsBundle() const { return RawPath.empty(); }
};

/// What one version of a package consists of. `docs/formats.md` gives the notation. Unchanging, so any thread.
class Manifest {
public:
    struct Location {
        std::string_view Path;
        const PackageFile* File = nullptr;
        const BundleEntry* Entry = nullptr;  ///< Null in a raw file.
    };

    Manifest(std::string package, std::string version, std::vector<PackageFile> files);
    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    /// A faulty text, or a name in it that could lead out of a folder, is a `FormatError`.
    static std::shared_ptr<const Manifest> Parse(std::string_view text);
    std::string Write() const;

    /// Every file below an unpacked folder, as a raw file without size and digest.
    static std::shared_ptr<const Manifest> OfFolder(std::string package, std::string version, const Path& folder);

    /// Whether a name or version can be part of a file's name and of a URL as it stands.
    static bool IsPlainName(std::string_view name);

    /// What the servers call a package's current version, and the manifest of a version.
    static std::string VersionFileName(const std::string& package);
    static std::string FileName(const std::string& package, const std::string& version);

    const std::string& Package() const { return _package; }
    const std::string& Version() const { return _version; }
    const std::vector<PackageFile>& Files() const { return _files; }

    /// An asset by its path or its bare name, with or without the extension. Null when that fits none, or several.
    const Location* Find(std::string_view location) const;

private:
    void Index(Location location);

    std::string _package;
    std::string _version;
    std::vector<PackageFile> _files;
    std::map<std::string_view, Location> _byPath;
    std::map<std::string, const Location*, std::less<>> _byShortName;
};

}  // namespace Engine
