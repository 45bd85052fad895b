/*
 * Builds the meshes of sprites and raw textures. An image without a sprite falls back to the plain
 * quad, and one whose sprite has no texture draws nothing. A sprite without a border becomes one
 * quad; with a border it is cut into a grid of three by three, so that its edges do not stretch
 * with the middle.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

void SetFixedSize(RectTransform& rect, Vector2 size) {
    // With both anchors at one point the parent's size drops out, and the size delta is the whole
    // size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

}  // namespace

float Image::PixelsPerUnit(const Sprite* sprite, const Graphic& graphic) {
    const auto canvas = graphic.GetCanvas();
    // A sprite of 200 on a canvas of 100 gives 2, so 64 of its pixels span 32 units.
    return (sprite ? sprite->PixelsPerUnit : 100) / (canvas ? canvas->ReferencePixelsPerUnit : 100);
}

Vector4 Image::FitBorder(Vector4 border, Vector2 size) {
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = border[axis] + border[axis + 2];
        // A sum of zero is skipped because a negative size would otherwise lead to a division by
        // it.
        if (sum == 0 || sum <= size[axis]) continue;
        // Borders of 30 and 30 in a width of 40 become 20 each, so they meet instead of crossing.
        border[axis] *= size[axis] / sum;
        border[axis + 2] *= size[axis] / sum;
    }
    return border;
}

Rect Image::Inset(const Rect& rect, Vector4 margins) {
    return Rect::Between(rect.Min() + Vector2(margins.x, margins.y), rect.Max() - Vector2(margins.z, margins.w));
}

// Cuts both the rectangle and the texture coordinates, so that a cell's place and its picture
// match.
Rect Image::Slice(const Rect& outer, const Rect& inner, int column, int row) {
    const Vector2 cuts[] = {outer.Min(), inner.Min(), inner.Max(), outer.Max()};
    return Rect::Between({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
}

void Image::SetNativeSize() {
    if (_sprite) SetFixedSize(GetRectTransform(), _sprite->Size() / PixelsPerUnit(_sprite.get(), *this));
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const auto texture = _sprite ? _sprite->GetTexture() : nullptr;
    return texture ? texture : Graphic::MainTexture();
}

void Image::OnPopulateMesh(MeshBuilder& builder) {
    if (!_sprite) return Graphic::OnPopulateMesh(builder);
    _builtUv = _sprite->OuterUv();
    if (!_sprite->GetTexture()) return;

    const Rect rect = GetRectTransform().LocalRect();
    if (_sprite->Border != Vector4()) return AddSlices(builder, rect);
    // Padding counts in sprite pixels: with 100 pixels stretched over 200 units, 5 become 10.
    const Vector2 stretch = rect.Size() / _sprite->Size();
    builder.AddQuad(Inset(rect, _sprite->Padding * Vector4(stretch, stretch)), GetColor(), _builtUv);
}

void Image::AddSlices(MeshBuilder& builder, const Rect& rect) const {
    const float pixelsPerUnit = PixelsPerUnit(_sprite.get(), *this) * _multiplier;
    const Rect outer = Inset(rect, _sprite->Padding / pixelsPerUnit);
    const Rect inner = Inset(rect, FitBorder(_sprite->Border / pixelsPerUnit, rect.Size()));
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const Rect slice = Slice(outer, inner, column, row);
            // Happens where a border is zero, or where the borders leave no middle.
            if (slice.width <= 0 || slice.height <= 0) continue;
            builder.AddQuad(slice, GetColor(), Slice(_builtUv, _sprite->InnerUv(), column, row));
        }
    }
}

void RawImage::SetNativeSize() {
    // One unit to a texel, whatever the canvas: half of a texture 256 wide gives 128.
    SetFixedSize(GetRectTransform(), glm::round(Vector2(MainTexture()->Size()) * _uvRect.Size()));
}

void RawImage::OnPopulateMesh(MeshBuilder& builder) {
    builder.AddQuad(GetRectTransform().LocalRect(), GetColor(), _uvRect);
}

ENGINE_REFLECT(Image) {
    type.Base<Graphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier);
}

ENGINE_REFLECT(RawImage) {
    type.Base<Graphic>()
        .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
}

}  // namespace Engine
