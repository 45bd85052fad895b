/*
 * Works out where a sprite's pixels lie in its texture, in pixels and in texture coordinates. All
 * of it rests on `GetTexture`, which prefers the sprite's own texture and otherwise looks its
 * atlas up by name at each call. A sprite loaded before its atlas therefore begins to work once
 * `SpriteAtlas::Register` has run; until then its texture coordinates are empty.
 */
#include "engine/gfx/Sprite.h"

#include <map>

#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

namespace {

// Allocated once and not deleted, so it stays usable while other statics are destroyed at exit.
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Atlases() {
    static auto& atlases = *new std::map<std::string, std::shared_ptr<SpriteAtlas>>;
    return atlases;
}

const AssetImporter PictureImporter(typeid(Sprite), [](AssetFile file) {
    return std::make_shared<Sprite>(Texture2D::FromPng(file.Content, file.Origin));
});

}  // namespace

std::shared_ptr<Texture2D> Sprite::GetTexture() const {
    if (_texture) return _texture;
    const auto atlas = Atlases().find(AtlasName);
    return atlas == Atlases().end() ? nullptr : atlas->second->PackedTexture;
}

Rect Sprite::TextureRect() const {
    if (_area) return *_area;
    const auto texture = GetTexture();
    return texture ? Rect::Between({}, texture->Size()) : Rect();
}

Vector2 Sprite::Size() const {
    // An area of 60 x 40 with padding (2, 3, 4, 5) gives 66 x 48.
    return TextureRect().Size() + Vector2(Padding.x + Padding.z, Padding.y + Padding.w);
}

Rect Sprite::OuterUv() const {
    return ToUv(TextureRect());
}

Rect Sprite::InnerUv() const {
    const Rect outer = TextureRect();
    // The border counts from the untrimmed edge, so what was trimmed is deducted: border 10 with
    // padding 4 leaves an inset of 6, and padding wider than the border leaves 0.
    const Vector4 inset = glm::max(Border - Padding, 0.0f);
    return ToUv(Rect::Between(outer.Min() + Vector2(inset.x, inset.y), outer.Max() - Vector2(inset.z, inset.w)));
}

Rect Sprite::ToUv(const Rect& pixels) const {
    const auto texture = GetTexture();
    if (!texture) return {};
    const Vector2 size = texture->Size();
    return Rect::Between(pixels.Min() / size, pixels.Max() / size);
}

void SpriteAtlas::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas || atlas->Name().empty()) throw ArgumentError("A sprite atlas needs a name to be registered");
    // Stored before the event is raised, so that handlers already find the texture. A later atlas
    // of the same name replaces the earlier one.
    Atlases()[atlas->Name()] = atlas;
    Registered()(*atlas);
}

Event<const SpriteAtlas&>& SpriteAtlas::Registered() {
    static auto& registered = *new Event<const SpriteAtlas&>;
    return registered;
}

ENGINE_REFLECT(Sprite) {
    type.Base<Asset>()
        .PrivateField("texture", &Sprite::_texture)
        .PrivateField("rect", &Sprite::_area)
        .Field("atlas", &Sprite::AtlasName)
        .Field("alphaTexture", &Sprite::AlphaTexture)
        .Field("pivot", &Sprite::Pivot)
        .Field("border", &Sprite::Border)
        .Field("padding", &Sprite::Padding)
        .Field("pixelsPerUnit", &Sprite::PixelsPerUnit);
}

ENGINE_REFLECT(SpriteAtlas) {
    type.Base<Asset>().Field("texture", &SpriteAtlas::PackedTexture);
}

}  // namespace Engine
