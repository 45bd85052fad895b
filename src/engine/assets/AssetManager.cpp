/*
 * Keeps the resource packages by name in one map for the whole program. `Initialize` makes the map
 * and has to come before `CreatePackage`, whereas a lookup without it simply finds nothing.
 * `OpenFolder` goes through all the steps for a package that is read from a folder.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/ContentSettings.h"
#include "engine/scene/ModuleRoot.h"

namespace Engine {
namespace {

using Packages = std::map<std::string, std::shared_ptr<ResourcePackage>>;

// Null until `Initialize`. Being a plain pointer, it leaves the packages undestroyed when the
// program's static objects go.
Packages* packages = nullptr;

}  // namespace

void AssetManager::Initialize() {
    // A repeated call keeps the existing packages, so `OpenFolder` can call this each time.
    if (!packages) packages = new Packages;
    ModuleRoot::Ensure(ModuleRoot::AssetManager);
}

ResourcePackage& AssetManager::CreatePackage(const std::string& name) {
    if (!packages) throw InvalidOperationError("Call AssetManager::Initialize before creating a package");
    if (!Manifest::IsPlainName(name)) throw ArgumentError(fmt::format("\"{}\" is no name for a package", name));
    if (TryGetPackage(name)) throw ArgumentError(fmt::format("The package {} exists already", name));

    // The checks above come first, so a refused name leaves the map as it was. The map and
    // `AssetSource` are given the same package.
    const auto package = (*packages)[name] = std::make_shared<ResourcePackage>(name);
    AssetSource::Register(name, package);
    return *package;
}

ResourcePackage& AssetManager::GetPackage(const std::string& name) {
    if (ResourcePackage* package = TryGetPackage(name)) return *package;
    throw InvalidOperationError(fmt::format("The package {} has not been created", name));
}

ResourcePackage* AssetManager::TryGetPackage(const std::string& name) {
    // Looks before it reads, as `operator[]` would add an empty entry for an unknown name.
    return packages && packages->contains(name) ? packages->at(name).get() : nullptr;
}

Path AssetManager::SimulateBuild(const std::string& packageName) {
    // Nothing is built here: the package's name is only appended to the content folder's path.
    return ContentSettings::Folder() / packageName;
}

ResourcePackage& AssetManager::OpenFolder(const std::string& name, const Path& folder) {
    Initialize();
    // Throws for a name that is already taken, before the folder is opened.
    ResourcePackage& package = CreatePackage(name);
    const auto opened = package.InitializeAsync({.Mode = PlayMode::EditorSimulate, .Root = folder});
    if (!opened.Result().Succeeded()) throw IoError(fmt::format("Cannot open {}: {}", name, opened.Result().Error));
    return package;
}

void AssetManager::SetOperationTimeSlice(int64_t milliseconds) {
    ClearCacheOperation::SetTimeSlice(milliseconds);
}

}  // namespace Engine
