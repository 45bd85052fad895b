#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

/// A rectangle of a texture. As an asset, a whole PNG file, or a JSON file of its fields.
/// Lengths are in pixels of the texture, and four of them run left, bottom, right, top.
class Sprite final : public Asset {
public:
    Sprite() = default;
    /// Without an area, all of the texture.
    explicit Sprite(std::shared_ptr<Texture2D> texture, std::optional<Rect> area = {})
        : _texture(std::move(texture)), _area(area) {}

    Vector2 Pivot{0.5f, 0.5f};
    Vector4 Border;   ///< The edges that slicing does not stretch.
    Vector4 Padding;  ///< The empty edges that were trimmed away when it was packed.
    float PixelsPerUnit = 100;
    std::string AtlasName;  ///< For a sprite without a texture of its own: the atlas that it lies in.
    /// For a texture without opacity: one of the same layout whose red channel holds it.
    std::shared_ptr<Texture2D> AlphaTexture;

    /// Null while its atlas has not been registered.
    std::shared_ptr<Texture2D> GetTexture() const;

    /// Where its pixels lie in the texture.
    Rect TextureRect() const;
    /// With the padding.
    Vector2 Size() const;

    /// The texture coordinates of its pixels, and of those inside the border.
    Rect OuterUv() const;
    Rect InnerUv() const;

private:
    ENGINE_REFLECTABLE;

    Rect ToUv(const Rect& pixels) const;

    std::shared_ptr<Texture2D> _texture;
    std::optional<Rect> _area;
};

/// A texture that holds many sprites. They name it, and may be loaded before it is.
class SpriteAtlas final : public Asset {
public:
    std::shared_ptr<Texture2D> PackedTexture;

    /// Gives the sprites that name the atlas their texture, then raises `Registered`. The atlas is kept.
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    static Event<const SpriteAtlas&>& Registered();

    bool CanBindTo(const Sprite& sprite) const { return sprite.AtlasName == Name(); }
};

}  // namespace Engine
