#pragma once

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace Fish::Panel {

/// Lists of textures and animated objects that the game's panels treat apart.
class CloseBtnTextureConfig final : public Engine::Asset {
public:
    using TextureList = std::vector<std::shared_ptr<Engine::Texture2D>>;

    TextureList Texture2Ds;
    TextureList ExludeTexture2Ds;
    TextureList IncludeTexture2Ds;
    TextureList CustomFormatTexture2Ds;
    std::vector<Engine::Ref<Engine::SceneObject>> CustomAnimationClip;

    bool IsCustomTexture(const std::shared_ptr<Engine::Texture2D>& texture) const;
    /// An object that has been destroyed equals null.
    bool IsCustomAnimation(Engine::Ref<Engine::SceneObject> object) const;
};

}  // namespace Fish::Panel

namespace Fish::Hero {

/// Names the heroes of a panel for the game logic.
class HeroView final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> Hero;
};

}  // namespace Fish::Hero
