/*
 * Packs each package that packages.json lists into files named for their SHA-256, a signed
 * manifest and a version file. `Pack` builds one `PackageWriter` for each package, which lists and
 * checks the content as it is constructed, and then has all of them write files, manifests and
 * versions in turn. Inside a writer a file is known by its index, which `_assetsOfFile`,
 * `_textsOfFile` and `_files` share. Dividing the assets sets those indexes, writing collects the
 * texts of JSON assets, and these lead to needs and then tags.
 */
#include "tidepack/Packer.h"

#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/FileStore.h"
#include "engine/assets/Signature.h"
#include "engine/base/CHandle.h"
#include "engine/base/Json.h"
#include "engine/loader/ModuleLoader.h"
#include "shell/core/Global.h"
#include "shell/logic/CLRManager.h"
#include "tidepack/BundleWriter.h"
#include "tidepack/ContentFolder.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Tidepack {
namespace {

struct Group {
    std::string Folder;
    std::vector<std::string> Tags;
};

struct Package {
    std::string Name;
    bool IsRaw = false;
    bool IsScrambled = false;
    std::vector<Group> Groups;
};

// Optional members fall back to defaults, so a misspelt "scramble" would go unnoticed and leave
// the bundles plain if unknown names were let through.
void RequireMembers(const Json& node, const std::set<std::string>& known) {
    for (const auto& member : node.items()) {
        if (!known.contains(member.key())) throw FormatError(fmt::format("unknown member \"{}\"", member.key()));
    }
}

Package ReadPackage(const Json& node, const Job& job) {
    RequireMembers(node, {"name", "raw", "scramble", "groups"});
    Package package{node.at("name").get<std::string>(), node.value("raw", false), node.value("scramble", false)};
    if (!Manifest::IsPlainName(package.Name)) throw FormatError("\"" + package.Name + "\" is no name for a package");
    if (package.IsRaw && package.IsScrambled) throw FormatError("raw files cannot be scrambled");

    for (const Json& group : node.value("groups", Json::array())) {
        RequireMembers(group, {"folder", "tags"});
        const auto folder = group.at("folder").get<std::string>();
        // The module may come from outside the folder; without one, the fish package is refused below.
        const bool holdsTheModule = package.Name == Global::FishPackageName &&
                                    std::string_view(CLRManager::GameAssemblyPath).starts_with(folder + "/");
        // `StaysInside` comes first, so the disk is not asked about a folder that leads out of the
        // package. A folder on the way to the module passes even if it does not exist.
        if (!Files::StaysInside(folder) || !(holdsTheModule || fs::is_directory(job.Content / package.Name / folder))) {
            throw FormatError(fmt::format("{} has no folder \"{}\"", package.Name, folder));
        }
        package.Groups.push_back({folder, group.at("tags").get<std::vector<std::string>>()});
    }
    return package;
}

std::vector<Package> ReadPackages(const Job& job) {
    const Path file = job.Content / "packages.json";
    const Json json = ParseJson(Files::ReadText(file), file.string());
    std::vector<Package> packages;
    try {
        for (const Json& node : json.at("packages")) {
            packages.push_back(ReadPackage(node, job));
        }
    } catch (const std::exception& error) {
        throw FormatError(fmt::format("{}: {}", file.string(), error.what()));
    }
    if (!job.Module.empty() && std::ranges::none_of(packages, [](const Package& package) {
            return package.Name == Global::FishPackageName;
        })) {
        throw FormatError(fmt::format("The game module goes into {}, which {} does not list", Global::FishPackageName,
                                      file.string()));
    }
    return packages;
}

// Gathers string values at any depth. Iterating an object yields its values, so member names are
// not collected: {"icon": ["ui/a.png"]} gives "ui/a.png" alone.
void CollectTexts(const Json& node, std::set<std::string>& texts) {
    if (node.is_string()) texts.insert(node.get<std::string>());
    if (!node.is_structured()) return;
    for (const Json& child : node) {
        CollectTexts(child, texts);
    }
}

// Construct it, then call `WriteFiles` once, `WriteManifest` and `WriteVersion`, in that order. It
// keeps a reference to the job, which must outlive it.
class PackageWriter {
public:
    // `List` runs among the initializers and fills `_listed` and `_module`, so both must stay
    // declared before `_listing`; declared after it, they would be used before their construction.
    // The same holds for `_package` and `_folder`, which it reads.
    PackageWriter(const Job& job, Package package)
        : _job(job),
          _package(std::move(package)),
          _folder(job.Content, _package.Name),
          _draft(job.Out / ("." + _package.Name + ".tmp")),
          _listing(List()) {
        _folder.BeforeOpen = job.BeforeOpen;
        // Checked here rather than in `WriteManifest`, so that a version packed already is refused
        // before a writer has written a file.
        const Path manifest = _job.Out / Manifest::FileName(_package.Name, _job.Version);
        if (!_job.Overwrite && fs::exists(manifest)) {
            throw IoError(
                fmt::format("{} is packed already, and its players may have fetched it: pack a new --version, "
                            "or give --force to replace it",
                            manifest.string()));
        }
    }

    // Clears away the draft that a failed write left. Once `Publish` has renamed it there is
    // nothing to remove, and the error code keeps the destructor from throwing.
    ~PackageWriter() {
        std::error_code ignored;
        fs::remove(_draft, ignored);
    }

    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    /// Each is named for its digest, and nothing names them until the manifest is written.
    void WriteFiles() {
        Divide();
        // `WriteBundleFile` adds texts at its own index, so the places must exist before the loop.
        _textsOfFile.resize(_assetsOfFile.size());
        for (size_t file = 0; file < _assetsOfFile.size(); ++file) {
            _files.push_back(_package.IsRaw ? WriteRawFile(_assetsOfFile[file].front()) : WriteBundleFile(file));
        }
        // A reference can point to a file with a higher index, so needs are sought only when the
        // texts of all files are in. `Tag` follows because it passes tags along those needs.
        FindNeeds();
        Tag();
    }

    /// Answers with a line of totals.
    std::string WriteManifest() const {
        const Manifest manifest(_package.Name, _job.Version, _files);
        Files::Write(_job.Out / Manifest::FileName(_package.Name, _job.Version),
                     Signature::Sign(manifest.Write(), _job.PrivateKey));
        return fmt::format("{} {}: {} assets in {} files\n", _package.Name, _job.Version, _fileOfAsset.size(),
                           _files.size());
    }

    void WriteVersion() const { Files::Write(_job.Out / Manifest::VersionFileName(_package.Name), _job.Version); }

private:
    /// The files of the package.
    std::shared_ptr<const Manifest> List() {
        _listed = _folder.List();
        std::vector<PackageFile> files;
        for (const auto& [path, identity] : _listed) {
            // Here an asset stands as a file under its own path; this listing serves to look
            // assets up and is not the manifest that gets written.
            files.push_back({.Name = path, .RawPath = path});
        }
        if (_package.Name == Global::FishPackageName) AddModule(files);
        std::ranges::sort(files, {}, &PackageFile::Name);
        return std::make_shared<Manifest>(_package.Name, _job.Version, std::move(files));
    }

    /// Without its module the game cannot start, and the player would only learn that after the download; nor can
    /// it with one that the app cannot load. The module is read once, and packed as it was checked.
    void AddModule(std::vector<PackageFile>& files) {
        const std::string place = CLRManager::GameAssemblyPath;
        const bool held = _listed.contains(place);
        if (_job.Module.empty()) {
            if (held) return;
            throw FormatError(
                fmt::format("{} has no game module at {}: give the module that "
                            "tideshell_add_game_module builds with --module FILE",
                            _package.Name, place));
        }
        if (held) {
            throw FormatError(fmt::format("{} holds a game module at {} already, and another one is given: keep one",
                                          _package.Name, place));
        }
        // This check follows links, so unlike the content the module may be named through one.
        if (!fs::is_regular_file(_job.Module)) throw IoError("The game module " + _job.Module.string() + " is no file");
        _module = Files::ReadBytes(_job.Module);
        try {
            ModuleLoader::Check(_module);
        } catch (const FormatError& error) {
            throw FormatError(
                fmt::format("The game module {} would not load in the app: {}", _job.Module.string(), error.what()));
        }
        // The place does not enter `_listed`, so a reader must ask `IsModule` before `_listed.at`,
        // which would throw for it.
        files.push_back({.Name = place, .RawPath = place});
    }

    bool IsModule(const std::string& path) const {
        return !_job.Module.empty() && path == CLRManager::GameAssemblyPath;
    }

    /// A raw asset is a file of its own; the others make one bundle for each folder.
    void Divide() {
        std::map<Path, size_t> fileOfPlace;
        for (const PackageFile& asset : _listing->Files()) {
            const Path place = _package.IsRaw ? Path(asset.RawPath) : Path(asset.RawPath).parent_path();
            // A new place gets the next free index; for a known one `emplace` changes nothing and
            // hands back the old entry. "ui/a.png", "ui/b.json" and "ui/icons/c.png", bundled in
            // this order, give file 0 for "ui" and file 1 for "ui/icons".
            const auto [entry, isNew] = fileOfPlace.emplace(place, _assetsOfFile.size());
            if (isNew) _assetsOfFile.emplace_back();
            _assetsOfFile[entry->second].push_back(asset.RawPath);
            _fileOfAsset[asset.RawPath] = entry->second;
        }
    }

    PackageFile WriteRawFile(const std::string& path) const {
        CHandle<FILE, fclose> draft(fopen(_draft.c_str(), "wb"));
        const auto write = [&](ByteView piece) {
            if (!draft || fwrite(piece.data(), 1, piece.size(), draft.get()) != piece.size()) {
                throw IoError("Cannot write " + _draft.string());
            }
        };
        if (IsModule(path)) {
            write(_module);
        } else {
            _folder.Read(path, _listed.at(path), write);
        }
        // An empty asset may hand over no piece, so a draft that failed to open is caught here
        // too. `fclose` writes out what is still buffered, and a full disk may show only then.
        if (!draft || fclose(draft.release()) != 0) throw IoError("Cannot write " + _draft.string());
        return Publish({.RawPath = path}, Path(path).extension().string());
    }

    /// What the bundle holds is read once, and packed, hashed and searched for paths from those same bytes.
    PackageFile WriteBundleFile(size_t index) {
        const std::vector<std::string>& paths = _assetsOfFile[index];
        std::vector<Bytes> contents;
        PackageFile file;
        for (const std::string& path : paths) {
            contents.push_back(IsModule(path) ? _module : _folder.Read(path, _listed.at(path)));
            const Bytes& content = contents.back();
            file.Entries.push_back(
                {path, static_cast<int64_t>(content.size()), Crypto::ToHex(Crypto::Sha256(content))});
            if (path.ends_with(".json")) {
                CollectTexts(ParseJson(AsText(content), (_folder.Where() / path).string()), _textsOfFile[index]);
            }
        }
        std::vector<BundleEntry> entries;
        for (size_t i = 0; i < paths.size(); ++i) {
            entries.push_back({contents[i], paths[i]});
        }
        WriteBundle(_draft, entries);
        // The CRC is read back from the plain bundle, so it must be taken before `Scramble`
        // changes the draft. Size and digest follow in `Publish` and describe the file as it is
        // offered, scrambled or not.
        file.Crc = AssetBundle::LoadFromStream(std::make_shared<FileStream>(_draft), 0)->Crc();
        if (_package.IsScrambled) Scramble(_draft, _job.BundleKey);
        return Publish(std::move(file), ".bundle");
    }

    /// Gives the draft the name that its content calls for.
    PackageFile Publish(PackageFile file, const std::string& extension) const {
        file.Size = static_cast<int64_t>(fs::file_size(_draft));
        file.Sha256 = DigestOfFile(_draft);
        // The extension is dropped where the joined name would not be a plain one. Equal bytes
        // with an equal extension get the same name, so publishing them again replaces a file with
        // its equal.
        file.Name = file.Sha256 + (Manifest::IsPlainName(file.Sha256 + extension) ? extension : "");
        // The draft lies in `Out` itself, so this is a rename within one folder, and the final
        // name appears only when the content is complete.
        fs::rename(_draft, _job.Out / file.Name);
        return file;
    }

    /// The files that hold what the JSON assets of one file name by path.
    std::set<size_t> ReferencesOf(size_t file) const {
        std::set<size_t> references;
        for (const std::string& text : _textsOfFile[file]) {
            // In a package "Demo", "Demo:ui/a.png" starts at 4 + 1 = 5 and is looked up as
            // "ui/a.png"; a text without that prefix is looked up whole.
            const size_t start = text.starts_with(_package.Name + ":") ? _package.Name.size() + 1 : 0;
            // A bare name is more often an object's than an asset's.
            const Manifest::Location* asset =
                text.find('/') == text.npos ? nullptr : _listing->Find(text.substr(start));
            if (asset) references.insert(_fileOfAsset.at(asset->File->RawPath));
        }
        return references;
    }

    // Follows references from each file until nothing new turns up, so `Needs` also holds what is
    // needed indirectly. If file 0 names 1, 1 names 2 and 2 names 0, file 0 reaches 0, 1 and 2 and
    // needs 1 and 2; `seen` stops the circle.
    void FindNeeds() {
        if (_package.IsRaw) return;
        std::vector<std::set<size_t>> references;
        for (size_t file = 0; file < _files.size(); ++file) {
            references.push_back(ReferencesOf(file));
        }
        for (size_t file = 0; file < _files.size(); ++file) {
            std::set<size_t> seen{file};
            std::vector<size_t> reached{file};
            for (size_t i = 0; i < reached.size(); ++i) {
                for (const size_t next : references[reached[i]]) {
                    if (seen.insert(next).second) reached.push_back(next);
                }
            }
            // The first entry is the file itself. The numbers are positions in `_files`, so its
            // order must not change afterwards.
            _files[file].Needs.assign(reached.begin() + 1, reached.end());
        }
    }

    /// A group's tags go to its files, and to those that they need.
    void Tag() {
        std::vector<std::set<std::string>> tags(_files.size());
        for (size_t file = 0; file < _files.size(); ++file) {
            for (const Group& group : _package.Groups) {
                // The first asset speaks for the file, since a bundle's assets share one folder
                // and a raw file has one asset. The added slash keeps a group "ui" from taking
                // "ui2/a.png". A file below two groups, such as "ui" and "ui/icons", gets the tags
                // of both.
                if (!_assetsOfFile[file].front().starts_with(group.Folder + "/")) continue;
                tags[file].insert(group.Tags.begin(), group.Tags.end());
                for (const size_t needed : _files[file].Needs) {
                    tags[needed].insert(group.Tags.begin(), group.Tags.end());
                }
            }
        }
        for (size_t file = 0; file < _files.size(); ++file) {
            _files[file].Tags.assign(tags[file].begin(), tags[file].end());
        }
    }

    const Job& _job;
    Package _package;
    ContentFolder _folder;
    Path _draft;
    std::map<std::string, FileIdentity> _listed;  ///< The content's files, by path in the package.
    Bytes _module;                                ///< The one given with --module.
    std::shared_ptr<const Manifest> _listing;
    std::vector<std::vector<std::string>> _assetsOfFile;
    std::vector<std::set<std::string>> _textsOfFile;  ///< Of the JSON assets of each file.
    std::map<std::string, size_t> _fileOfAsset;
    std::vector<PackageFile> _files;
};

}  // namespace

std::string Pack(const Job& job) {
    // A faulty key, version or content is found before anything is written.
    Signature::Sign("", job.PrivateKey);
    Manifest::FileName("the content", job.Version);

    std::vector<std::unique_ptr<PackageWriter>> writers;
    for (Package& package : ReadPackages(job)) {
        // Constructing all writers first lets a fault in the last package's listing stop the run
        // before the first package is written. They are held by pointer because a `PackageWriter`
        // can be neither copied nor moved.
        writers.push_back(std::make_unique<PackageWriter>(job, std::move(package)));
    }
    // A run that is refused on the way publishes nothing: the files are named for their digests, and nothing names
    // them until every package has all of its own.
    fs::create_directories(job.Out);
    for (const auto& writer : writers) {
        writer->WriteFiles();
    }
    std::string totals;
    for (const auto& writer : writers) {
        totals += writer->WriteManifest();
    }
    // Runs after the manifests of all packages, so that no version file names a version whose
    // manifest is still to be written.
    for (const auto& writer : writers) {
        writer->WriteVersion();
    }
    return totals;
}

}  // namespace Tidepack
