#include "shell/fish/FishTables.h"

#include "engine/assets/AssetManager.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace Fish {

void ReadFishTable(const std::string& location, const std::function<void(TableReader&)>& read) {
    const AssetHandle handle = AssetManager::GetPackage(Global::FishPackageName).LoadAssetSync<TextAsset>(location);
    const auto file = handle.AssetObject<TextAsset>();
    handle.Release();

    TableReader reader(file->Content(), location);
    read(reader);
}

}  // namespace Fish
