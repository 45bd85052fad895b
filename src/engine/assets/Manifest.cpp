/*
 * Turns the text of a manifest into an index of a package's files and assets, and back into text.
 * `Parse` checks each entry as it reads it, so that later code can use names, sizes and indexes
 * without checking them again; `OfFolder` builds the same object from a directory instead. Both
 * end in the constructor, which indexes every asset by path and by shorter names for `Find`. The
 * index holds views and pointers into the manifest's own list of files, so that list must never
 * change afterwards.
 */
#include "engine/assets/Manifest.h"

#include <set>

#include "engine/base/Errors.h"
#include "engine/base/Json.h"

namespace Engine {
namespace {

constexpr int FormatVersion = 1;

void Require(bool holds, std::string_view what, const auto& value) {
    if (!holds) throw FormatError(fmt::format("The manifest holds a faulty {}: \"{}\"", what, value));
}

/// A number of a file's entry, named in the error by the file's name or the asset's path and the member.
template <class T>
T ReadMember(const Json& node, const char* member) {
    // An entry of a file has a "name" and one within a bundle only a "path". With neither, `at`
    // throws, and `Parse` turns that into a `FormatError`.
    const Json& name = node.contains("name") ? node.at("name") : node.at("path");
    return ReadNumber<T>(node.at(member), fmt::format("The manifest's \"{}\" of {}", member, name.dump()));
}

int64_t ReadSize(const Json& node) {
    // It would take 2^23 entries of this size, over eight million, to reach 2^63.
    constexpr int64_t maxBytes = int64_t{1} << 40;  // Sums of sizes cannot overflow.
    const auto size = ReadMember<int64_t>(node, "size");
    Require(size >= 0 && size <= maxBytes, "size", size);
    return size;
}

std::string ReadDigest(const Json& node) {
    const auto digest = node.at("sha256").get<std::string>();
    // Digests are compared as strings when content is checked, so only one spelling of each is let
    // in.
    Require(digest.size() == 64 && digest.find_first_not_of("0123456789abcdef") == digest.npos, "digest", digest);
    return digest;
}

PackageFile ReadFile(const Json& node, size_t fileCount) {
    PackageFile file{.Name = node.at("name").get<std::string>(), .Size = ReadSize(node), .Sha256 = ReadDigest(node)};
    // The name becomes part of paths and addresses. Without a slash or a leading dot it cannot be
    // ".." or name another folder.
    Require(Manifest::IsPlainName(file.Name), "file name", file.Name);
    node.at("tags").get_to(file.Tags);
    for (const Json& needed : node.at("needs")) {
        file.Needs.push_back(ReadNumber<size_t>(needed, fmt::format("The manifest's \"needs\" of \"{}\"", file.Name)));
        // `PackageContent` uses these to index the list of files without a check of its own. Files
        // may refer to later ones, hence the total count rather than the number read so far.
        Require(file.Needs.back() < fileCount, "file index", file.Needs.back());
    }

    // "path" alone tells a raw file from a bundle, and a raw file's "crc" and "assets" are not
    // looked at. `WriteFile` keeps to the same rule.
    if (node.contains("path")) {
        node.at("path").get_to(file.RawPath);
        return file;
    }
    file.Crc = ReadMember<uint32_t>(node, "crc");
    for (const Json& entry : node.at("assets")) {
        file.Entries.push_back({entry.at("path").get<std::string>(), ReadSize(entry), ReadDigest(entry)});
    }
    return file;
}

Json WriteFile(const PackageFile& file) {
    Json node{
        {"name", file.Name}, {"size", file.Size}, {"sha256", file.Sha256}, {"tags", file.Tags}, {"needs", file.Needs}};
    if (!file.IsBundle()) {
        node["path"] = file.RawPath;
        return node;
    }
    node["crc"] = file.Crc;
    for (const auto& [path, size, sha256] : file.Entries) {
        node["assets"].push_back({{"path", path}, {"size", size}, {"sha256", sha256}});
    }
    return node;
}

}  // namespace

Manifest::Manifest(std::string package, std::string version, std::vector<PackageFile> files)
    : _package(std::move(package)), _version(std::move(version)), _files(std::move(files)) {
    // `_files` has its final place by now, so the views and pointers that `Index` takes from it
    // stay valid.
    for (const PackageFile& file : _files) {
        if (!file.IsBundle()) Index({file.RawPath, &file});
        for (const BundleEntry& entry : file.Entries) {
            Index({entry.Path, &file, &entry});
        }
    }
}

void Manifest::Index(Location location) {
    // A map's nodes do not move, so the short names can point at this entry while others are
    // added.
    const Location& stored = _byPath[location.Path] = location;
    const Path path = location.Path;
    // "ui/icon.png" gives "ui/icon", "icon.png" and "icon". The set matters for a path such as
    // "readme", where all three are equal: added one by one, they would make the name look
    // ambiguous.
    for (const Path& name : std::set{Path(path).replace_extension(), path.filename(), path.stem()}) {
        const auto [entry, isFirst] = _byShortName.emplace(name.string(), &stored);
        // With "hud/icon.png" as well, "icon.png" and "icon" turn null while "ui/icon" still
        // works. The null entry stays, so a third asset of that name cannot claim it.
        if (!isFirst) entry->second = nullptr;
    }
}

std::shared_ptr<const Manifest> Manifest::Parse(std::string_view text) try {
    const Json json = ParseJson(text, "The manifest");
    Require(json.at("format") == FormatVersion, "format version", json.at("format"));
    std::vector<PackageFile> files;
    for (const Json& file : json.at("files")) {
        files.push_back(ReadFile(file, json.at("files").size()));
    }
    return std::make_shared<Manifest>(json.at("package").get<std::string>(), json.at("version").get<std::string>(),
                                      std::move(files));
} catch (const Json::exception& error) {
    throw FormatError(fmt::format("The manifest is faulty: {}", error.what()));
}

std::string Manifest::Write() const {
    Json json{{"format", FormatVersion}, {"package", _package}, {"version", _version}, {"files", Json::array()}};
    for (const PackageFile& file : _files) {
        json["files"].push_back(WriteFile(file));
    }
    return WriteJson(json);
}

std::shared_ptr<const Manifest> Manifest::OfFolder(std::string package, std::string version, const Path& folder) {
    if (!std::filesystem::is_directory(folder)) throw IoError(folder.string() + " is not a folder");
    std::vector<PackageFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder).string();
        // The relative path serves as the name too, because simulation finds the file by joining
        // the name to the root. The digest stays empty, which tells the reader of the content to
        // skip the comparison.
        if (entry.is_regular_file()) files.push_back({.Name = path, .RawPath = path});
    }
    // The order in which a directory is walked is unspecified; sorting gives equal folders equal
    // lists.
    std::ranges::sort(files, {}, &PackageFile::Name);
    return std::make_shared<Manifest>(std::move(package), std::move(version), std::move(files));
}

bool Manifest::IsPlainName(std::string_view name) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.";
    return !name.empty() && name.size() <= 100 && name[0] != '.' && name.find_first_not_of(plain) == name.npos;
}

std::string Manifest::VersionFileName(const std::string& package) {
    return package + ".version";
}

std::string Manifest::FileName(const std::string& package, const std::string& version) {
    if (!IsPlainName(version)) {
        throw FormatError(fmt::format("The version of {} must be letters, digits, \"-\", \"_\" and \".\"", package));
    }
    return fmt::format("{}_{}.manifest", package, version);
}

const Manifest::Location* Manifest::Find(std::string_view location) const {
    // A full path goes first, so an asset whose whole path is "icon" is found even when the short
    // name "icon" is ambiguous.
    if (const auto exact = _byPath.find(location); exact != _byPath.end()) return &exact->second;
    const auto found = _byShortName.find(location);
    return found == _byShortName.end() ? nullptr : found->second;
}

}  // namespace Engine
