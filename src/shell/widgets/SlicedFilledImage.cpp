/*
 * Draws a sprite, sliced in nine if it has borders, of which only a share is shown along one axis.
 * `OnPopulateMesh` works out the rectangle, each slice gets its own part of the fill, and
 * `FilledPart` cuts position and texture alike. The hit test measures the fill with the same
 * `ShareAt`, then looks up the texture's alpha under the pointer. An image whose sprite has no
 * texture yet waits in a list shared by all images, until an atlas that can bind to the sprite is
 * registered.
 */
#include "shell/widgets/SlicedFilledImage.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

constexpr float SmallestFill = 0.001f;

std::vector<Ref<SlicedFilledImage>>& Tracked() {
    // Never destroyed, so an image that goes away while the program exits can still reach the
    // list.
    static auto& images = *new std::vector<Ref<SlicedFilledImage>>;
    return images;
}

}  // namespace

float SlicedFilledImage::pixelsPerUnit() const {
    // Borders and padding are divided by this, so a larger multiplier makes them thinner.
    return Image::PixelsPerUnit(activeSprite().get(), *this) * m_PixelsPerUnitMultiplier;
}

Vector2 SlicedFilledImage::PreferredSize() const {
    if (!activeSprite()) return {};
    // The sprite's minimum size: what its borders take, which is nothing for a sprite without them.
    const Vector4 border = activeSprite()->Border;
    return Vector2(border.x + border.z, border.y + border.w) / pixelsPerUnit();
}

std::shared_ptr<Texture> SlicedFilledImage::MainTexture() const {
    if (const auto texture = activeSprite() ? activeSprite()->GetTexture() : nullptr) return texture;
    return Graphic::MainTexture();
}

std::shared_ptr<Texture> SlicedFilledImage::AlphaTexture() const {
    return activeSprite() ? activeSprite()->AlphaTexture : nullptr;
}

void SlicedFilledImage::OnEnable() {
    SetVerticesDirty();  // The atlas may have arrived in the meantime.
    TrackImage();
}

void SlicedFilledImage::Replace(std::shared_ptr<Sprite>& field, std::shared_ptr<Sprite> sprite) {
    if (field == sprite) return;
    Change(field, std::move(sprite));
    // The old entry goes first: the new sprite may have its texture already, and `TrackImage` adds
    // an entry without looking for one. A disabled image is left for `OnEnable` to track.
    UnTrackImage();
    if (IsActiveAndEnabled()) TrackImage();
}

const std::vector<Ref<SlicedFilledImage>>& SlicedFilledImage::TrackedTexturelessImages() {
    return Tracked();
}

void SlicedFilledImage::TrackImage() {
    if (!activeSprite() || activeSprite()->GetTexture()) return;
    // The handler is added when the first image has to wait, and only once for all of them.
    if (!SpriteAtlas::Registered().Contains(&RebuildImage)) SpriteAtlas::Registered().Add(&RebuildImage);
    Tracked().emplace_back(this);
    m_Tracked = true;
}

void SlicedFilledImage::UnTrackImage() {
    // The flag spares a search of the list for an image that is not in it.
    if (std::exchange(m_Tracked, false)) std::erase(Tracked(), Ref<SlicedFilledImage>(this));
}

void SlicedFilledImage::RebuildImage(const SpriteAtlas& spriteAtlas) {
    // Goes through a copy, because `UnTrackImage` erases from the list itself.
    for (const auto& image : std::vector(Tracked())) {
        if (!image->activeSprite() || !spriteAtlas.CanBindTo(*image->activeSprite())) continue;
        image->SetVerticesDirty();
        image->UnTrackImage();
    }
}

void SlicedFilledImage::OnPopulateMesh(MeshBuilder& builder) {
    const Rect rect = GetRectTransform().LocalRect();
    if (rect.width <= 0 || rect.height <= 0 || !IsFinite(rect.Max())) return;
    const Sprite* sprite = activeSprite().get();
    if (!sprite) return Graphic::OnPopulateMesh(builder);
    if (m_FillAmount < SmallestFill || !sprite->GetTexture()) return;
    if (hasBorder()) return GenerateSlicedFilledSprite(builder, rect);
    GenerateFilledSprite(builder, PaddedRect(rect), sprite->OuterUv(), m_FillAmount);
}

Rect SlicedFilledImage::PaddedRect(const Rect& rect) const {
    const Sprite& sprite = *activeSprite();
    if (hasBorder()) return Image::Inset(rect, sprite.Padding / pixelsPerUnit());
    // Without borders the whole sprite is stretched, and its padding with it: 10 pixels of a
    // sprite 100 wide become 20 in a rectangle 200 wide. With borders, the padding does not grow
    // with the rectangle.
    const Vector2 stretch = rect.Size() / glm::roundEven(sprite.Size());
    return Image::Inset(rect, sprite.Padding * Vector4(stretch, stretch));
}

Vector4 SlicedFilledImage::GetAdjustedBorders(const Rect& rect) const {
    return Image::FitBorder(activeSprite()->Border / pixelsPerUnit(), rect.Size());
}

void SlicedFilledImage::GenerateSlicedFilledSprite(MeshBuilder& builder, const Rect& rect) const {
    const Sprite& sprite = *activeSprite();
    const Rect outer = PaddedRect(rect);
    // The borders are measured from the full rectangle, not from the padded one.
    const Rect inner = Image::Inset(rect, GetAdjustedBorders(rect));
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (column == 1 && row == 1 && !m_FillCenter) continue;
            const Rect quad = Image::Slice(outer, inner, column, row);
            // A backwards fill reaches the far corner first, hence the sorting.
            const auto [start, end] = std::ranges::minmax({ShareAt(quad.Min(), outer), ShareAt(quad.Max(), outer)});
            if (start >= m_FillAmount) continue;
            // Turns the overall fill into the share of this slice. With slices that end at 0.2,
            // 0.8 and 1 and a fill of 0.5, the first gets 2.5, which `FilledPart` clamps to 1, the
            // second 0.3 / 0.6 = 0.5, and the third was skipped above. A slice without extent
            // divides by zero, and the infinite share is clamped to 1 as well.
            GenerateFilledSprite(builder, quad, Image::Slice(sprite.OuterUv(), sprite.InnerUv(), column, row),
                                 (m_FillAmount - start) / (end - start));
        }
    }
}

void SlicedFilledImage::GenerateFilledSprite(MeshBuilder& builder, const Rect& quad, const Rect& uv,
                                             float share) const {
    // A padding that is wider than the border turns a slice inside out.
    if (quad.width < 0 || quad.height < 0 || !IsFinite(quad.Max())) return;
    // The same share is cut from both, so the texture is cropped and not squeezed.
    builder.AddQuad(FilledPart(quad, share), GetColor(), FilledPart(uv, share));
}

float SlicedFilledImage::ShareAt(Vector2 point, const Rect& whole) const {
    // A size of 0 is replaced by 1 to avoid a division by zero. Points outside give shares below 0
    // or above 1.
    const float size = whole.Size()[FillAxis()];
    const float share = (point - whole.Min())[FillAxis()] / (size > 0 ? size : 1);
    return FillsBackwards() ? 1 - share : share;
}

Rect SlicedFilledImage::FilledPart(Rect rect, float share) const {
    Vector2 cut;
    cut[FillAxis()] = rect.Size()[FillAxis()] * (1 - Clamp01(share));
    // Of a width of 100 and a share of 0.25, 75 is cut: from the high end, which leaves 0 to 25,
    // or backwards from the low end, which leaves 75 to 100.
    return Image::Inset(rect, FillsBackwards() ? Vector4(cut, 0, 0) : Vector4(0, 0, cut));
}

bool SlicedFilledImage::IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) {
    // At 0 or below the test is off, and even the unfilled part takes the pointer. No alpha can
    // reach a threshold above 1.
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!activeSprite()) return true;

    const Rect rect = GetRectTransform().LocalRect();
    const auto point = ScreenPointToLocalPoint(GetTransform(), screenPoint, eventCamera);
    // The fill is measured where the mesh is drawn: over the rectangle inset by the sprite's padding.
    if (!point || ShareAt(*point, PaddedRect(rect)) > m_FillAmount) return false;

    const auto texture = activeSprite()->GetTexture();
    if (!texture) return true;
    try {
        return texture->GetPixelBilinear(TextureCoordinateAt(*point, rect)).a >= alphaHitTestMinimumThreshold;
    } catch (const InvalidOperationError& error) {
        Log::Error(fmt::format(
            "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. {}"
            " Also make sure to disable sprite packing for this sprite.",
            error.what()));
        // An unreadable texture counts as a hit, so the image still takes the pointer.
        return true;
    }
}

Vector2 SlicedFilledImage::TextureCoordinateAt(Vector2 point, const Rect& rect) const {
    const Sprite& sprite = *activeSprite();
    const Vector4 border = GetAdjustedBorders(rect);
    Vector2 share;
    for (int axis = 0; axis < 2; ++axis) {
        const float size = rect.Size()[axis], spriteSize = sprite.Size()[axis];
        const float low = border[axis], high = size - border[axis + 2];
        float value = (point - rect.Min())[axis];
        // Undoes the slicing on each axis. With a size of 200, a sprite of 50 and borders of 10 on
        // both scales, 195 keeps its distance from the far end and becomes 45, while 100 is
        // halfway through the stretched middle and becomes 25. A point in the low border stays as
        // it is.
        if (value > low && value >= high) {
            value -= size - spriteSize;
        } else if (value > low) {
            value = Lerp(sprite.Border[axis], spriteSize - sprite.Border[axis + 2], InverseLerp(low, high, value));
        }
        share[axis] = Clamp01(value / sprite.TextureRect().Size()[axis]);
    }
    return sprite.OuterUv().Min() + sprite.OuterUv().Size() * share;
}

ENGINE_REFLECT(SlicedFilledImage::FillDirection) {
    // The names are matched by position, so they have to keep the order of the enumerators.
    type.EnumeratorsInOrder({"Right", "Left", "Up", "Down"});
}

ENGINE_REFLECT(SlicedFilledImage) {
    using Self = SlicedFilledImage;
    // Most values have two names: those with `m_` reach the fields directly, except for the fill
    // amount, and the others go through the setters.
    type.Base<Graphic>()
        .PrivateField("m_Sprite", &Self::m_Sprite)
        .PrivateField("m_FillDirection", &Self::m_FillDirection)
        .Property("m_FillAmount", &Self::fillAmount, &Self::SetFillAmount)  // Clamped as it is loaded.
        .PrivateField("m_FillCenter", &Self::m_FillCenter)
        .PrivateField("m_PixelsPerUnitMultiplier", &Self::m_PixelsPerUnitMultiplier)
        .PrivateField("m_OverrideSprite", &Self::m_OverrideSprite)
        .Field("alphaHitTestMinimumThreshold", &Self::alphaHitTestMinimumThreshold)
        .Property("sprite", &Self::sprite, &Self::SetSprite)
        .Property("overrideSprite", &Self::overrideSprite, &Self::SetOverrideSprite)
        .Property("fillDirection", &Self::fillDirection, &Self::SetFillDirection)
        .Property("fillAmount", &Self::fillAmount, &Self::SetFillAmount)
        .Property("fillCenter", &Self::fillCenter, &Self::SetFillCenter);
}
