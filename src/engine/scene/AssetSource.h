#pragma once

#include <map>
#include <optional>
#include <set>
#include <typeindex>

#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "engine/scene/Asset.h"

namespace Engine {

/// A place that holds asset files: a folder, or a package. Always owned by a `shared_ptr`. Main thread only.
///
/// A path is relative to the top of the source. With the name of a registered source before it, as in
/// "resources:ui/panel.png", it leads into that one.
class AssetSource : public std::enable_shared_from_this<AssetSource> {
public:
    virtual ~AssetSource() = default;

    static void Register(const std::string& name, std::shared_ptr<AssetSource> source);

    /// The same asset for as long as anyone holds it. A missing file is an `IoError`, a faulty one a `FormatError`.
    std::shared_ptr<Asset> Load(std::string_view path, std::type_index type);

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        auto asset = std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
        if (!asset) throw FormatError(Describe(std::string(path)) + " is not a " + Demangle(typeid(T).name()));
        return asset;
    }

    /// The full path of the file that `path` stands for, or nothing.
    virtual std::optional<std::string> Locate(std::string_view path) const = 0;

    /// How a message names one of its files.
    virtual std::string Describe(const std::string& path) const = 0;

protected:
    /// `path` is an answer of `Locate`.
    virtual Bytes Read(const std::string& path) = 0;

    /// The asset at an answer of `Locate`, if somebody still holds it.
    std::shared_ptr<Asset> FindLoaded(const std::string& path, std::type_index type) {
        return _loaded[{path, type}].lock();
    }

    /// Makes later loads read their files again.
    void ForgetLoadedAssets() { _loaded.clear(); }

private:
    std::shared_ptr<Asset> Import(const std::string& path, std::type_index type);

    std::map<std::pair<std::string, std::type_index>, std::weak_ptr<Asset>> _loaded;
    std::set<std::string> _loading;
};

/// The files below a folder. A path may leave out its extension.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(Path folder) : _folder(std::move(folder)) {}

    std::optional<std::string> Locate(std::string_view path) const override;
    std::string Describe(const std::string& path) const override { return (_folder / path).string(); }

    /// The paths of the files in a subfolder, sorted.
    std::vector<std::string> List(const std::string& subfolder) const;

private:
    Bytes Read(const std::string& path) override { return Files::ReadBytes(_folder / path); }

    Path _folder;
};

struct AssetFile {
    std::shared_ptr<AssetSource> Source;  ///< For the assets that this one refers to.
    std::string Origin;                   ///< The file's name in messages.
    Bytes Content;
};

/// Teaches the sources to make an asset of one type from a file. Define one at namespace scope in the type's .cpp.
/// It is used for every file, except for a ".json" one when the type can be created by reflection.
struct AssetImporter {
    AssetImporter(std::type_index type, std::function<std::shared_ptr<Asset>(AssetFile)> import);
};

/// The assets shipped with the app; the source named "resources".
namespace Resources {

FolderSource& Source();

/// Null when there is no such file.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Source().Locate(path) ? Source().Load<T>(path) : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : Source().List(folder)) {
        assets.push_back(Source().Load<T>(path));
    }
    return assets;
}

}  // namespace Resources

}  // namespace Engine
