/*
 * Answers whether a texture or a scene object is on one of the lists of a configuration asset, and
 * registers that asset and the list of heroes for reflection.
 */
#include "shell/widgets/PanelData.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;
using Fish::Panel::CloseBtnTextureConfig;

bool CloseBtnTextureConfig::IsCustomTexture(const std::shared_ptr<Texture2D>& texture) const {
    // Compares pointers, so an equal copy of a texture is not found, while null is found if the
    // list has an empty entry.
    return std::ranges::count(CustomFormatTexture2Ds, texture) > 0;
}

bool CloseBtnTextureConfig::IsCustomAnimation(Ref<SceneObject> object) const {
    return std::ranges::count(CustomAnimationClip, object.Get(), &Ref<SceneObject>::Get) > 0;
}

ENGINE_REFLECT(Fish::Panel::CloseBtnTextureConfig) {
    type.Base<Asset>()
        .Field("Texture2Ds", &CloseBtnTextureConfig::Texture2Ds)
        .Field("ExludeTexture2Ds", &CloseBtnTextureConfig::ExludeTexture2Ds)
        .Field("IncludeTexture2Ds", &CloseBtnTextureConfig::IncludeTexture2Ds)
        .Field("CustomFormatTexture2Ds", &CloseBtnTextureConfig::CustomFormatTexture2Ds)
        .Field("CustomAnimationClip", &CloseBtnTextureConfig::CustomAnimationClip);
}

ENGINE_REFLECT(Fish::Hero::HeroView) {
    type.Base<Component>().Field("Hero", &Fish::Hero::HeroView::Hero);
}
