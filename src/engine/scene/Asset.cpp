/*
 * Registers an importer that turns a file's bytes into a TextAsset unchanged, and lists an asset's
 * name as a reflected property.
 */
#include "engine/scene/Asset.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {
namespace {

const AssetImporter TextImporter(typeid(TextAsset),
                                 [](AssetFile file) { return std::make_shared<TextAsset>(std::move(file.Content)); });

}  // namespace

ENGINE_REFLECT(Asset) {
    type.Property("name", &Asset::Name, &Asset::SetName);
}

}  // namespace Engine
