#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Shows a sprite, or a plain colour without one. The border of a sprite keeps its size while the rest stretches.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { Change(_sprite, std::move(sprite)); }

    /// Above 1, it makes the border smaller.
    float PixelsPerUnitMultiplier() const { return _multiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) { Change(_multiplier, std::max(0.01f, multiplier)); }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;
    std::shared_ptr<Texture> AlphaTexture() const override { return _sprite ? _sprite->AlphaTexture : nullptr; }

    /// How many of a sprite's pixels go on a unit of the graphic's canvas.
    static float PixelsPerUnit(const Sprite* sprite, const Graphic& graphic);
    /// A border (left, bottom, right, top), made smaller where opposite sides would overlap within `size`.
    static Vector4 FitBorder(Vector4 border, Vector2 size);
    /// `rect` less the four margins: left, bottom, right, top.
    static Rect Inset(const Rect& rect, Vector4 margins);
    /// The slice in that column and row of the nine that `inner` cuts `outer` into.
    static Rect Slice(const Rect& outer, const Rect& inner, int column, int row);

protected:
    void OnPopulateMesh(MeshBuilder& builder) override;
    bool IsStale() const override { return _sprite && _sprite->OuterUv() != _builtUv; }

private:
    void AddSlices(MeshBuilder& builder, const Rect& rect) const;

    std::shared_ptr<Sprite> _sprite;
    float _multiplier = 1;
    Rect _builtUv;  ///< Changes when the sprite's atlas arrives.
};

/// Shows a part of a texture.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect uvRect) { Change(_uvRect, uvRect); }

    /// Gives the rectangle a unit for each pixel shown.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override { return _texture ? _texture : Graphic::MainTexture(); }

protected:
    void OnPopulateMesh(MeshBuilder& builder) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
