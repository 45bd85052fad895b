/*
 * Finds, imports and shares asset files. Load follows a source prefix, lets the source locate the
 * file, and hands out the asset that is still held, if there is one. Otherwise Import picks
 * between a registered importer and ImportData, which builds the asset from JSON by reflection and
 * may come back into Load for the assets that the file refers to.
 */
#include "engine/scene/AssetSource.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/FileContext.h"

namespace Engine {
namespace {

using Importer = std::function<std::shared_ptr<Asset>(AssetFile)>;

std::map<std::type_index, Importer>& Importers() {
    // Created on first use, so importers defined at namespace scope can register in whatever order
    // their files are initialised.
    static auto& importers = *new std::map<std::type_index, Importer>;
    return importers;
}

std::map<std::string, std::shared_ptr<AssetSource>, std::less<>>& NamedSources() {
    static auto& sources = *new std::map<std::string, std::shared_ptr<AssetSource>, std::less<>>{
        {"resources", std::make_shared<FolderSource>(Paths::Resources())}};
    return sources;
}

std::shared_ptr<Asset> ImportData(const AssetFile& file, std::type_index type) {
    const Json json = ParseJson(AsText(file.Content), file.Origin);
    FileContext context(file.Source, file.Origin);
    const DataNode node(json, context);
    auto asset = std::dynamic_pointer_cast<Asset>(FileContext::CreateFrom(node, type));
    if (!asset) node.Fail("this is not an asset");
    return asset;
}

}  // namespace

void AssetSource::Register(const std::string& name, std::shared_ptr<AssetSource> source) {
    NamedSources()[name] = std::move(source);
}

std::shared_ptr<Asset> AssetSource::Load(std::string_view path, std::type_index type) {
    if (const size_t colon = path.find(':'); colon != std::string_view::npos) {
        const auto named = NamedSources().find(path.substr(0, colon));
        if (named == NamedSources().end()) throw IoError(fmt::format("{}: that package is not open", path));
        return named->second->Load(path.substr(colon + 1), type);
    }

    const auto located = Locate(path);
    if (!located) throw IoError(Describe(std::string(path)) + " does not exist");
    if (auto asset = FindLoaded(*located, type)) return asset;

    // If A refers to B and B to A, the second load of A finds its path here and fails instead of
    // recursing forever.
    if (!_loading.insert(*located).second) throw FormatError(Describe(*located) + " refers to itself");
    // A shared_ptr runs its deleter even for a null pointer, so the path is released on return and
    // on an exception alike.
    const std::shared_ptr<void> whileLoading(nullptr, [&](void*) { _loading.erase(*located); });
    auto asset = Import(*located, type);
    if (asset->Name().empty()) asset->SetName(Path(*located).stem().string());
    // Kept under the requested and the actual type, so a load by a base type also serves a later
    // one by the concrete type. The entries are weak and keep nothing alive.
    _loaded[{*located, type}] = _loaded[{*located, typeid(*asset)}] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetSource::Import(const std::string& path, std::type_index type) {
    AssetFile file{shared_from_this(), Describe(path), Read(path)};
    const auto importer = Importers().find(type);
    const Type* registered = FindType(type);
    if (importer == Importers().end() || (path.ends_with(".json") && registered && registered->CanCreate())) {
        return ImportData(file, type);
    }
    return importer->second(std::move(file));
}

std::optional<std::string> FolderSource::Locate(std::string_view path) const {
    if (!Files::StaysInside(path)) return std::nullopt;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(_folder / path, ignored)) return std::string(path);
    // List is sorted, so with "ui/panel.jpg" and "ui/panel.png" the path "ui/panel" gives the
    // .jpg.
    for (const std::string& candidate : List(Path(path).parent_path().string())) {
        if (Path(candidate).replace_extension() == path) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> FolderSource::List(const std::string& subfolder) const {
    std::vector<std::string> paths;
    std::error_code ignored;
    // The leading "." keeps the path usable when folder and subfolder are both empty.
    for (const auto& entry : std::filesystem::directory_iterator("." / _folder / subfolder, ignored)) {
        if (entry.is_regular_file(ignored)) paths.push_back((subfolder / entry.path().filename()).string());
    }
    std::ranges::sort(paths);
    return paths;
}

AssetImporter::AssetImporter(std::type_index type, Importer import) {
    Importers()[type] = std::move(import);
}

FolderSource& Resources::Source() {
    return dynamic_cast<FolderSource&>(*NamedSources().at("resources"));
}

}  // namespace Engine
