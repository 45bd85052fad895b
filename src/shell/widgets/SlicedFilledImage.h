#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Canvas.h"

/// Shows a share of a nine-sliced sprite, for bars and gauges whose frame must not stretch.
/// Nothing is drawn while the sprite waits for its atlas.
class SlicedFilledImage final : public Engine::Graphic, public Engine::ICanvasRaycastFilter {
public:
    enum class FillDirection { Right, Left, Up, Down };

    /// Above 0, only the filled part takes the pointer, and only where the texture is at least this opaque.
    float alphaHitTestMinimumThreshold = 0;

    const std::shared_ptr<Engine::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { Replace(m_Sprite, std::move(sprite)); }
    /// Shown in place of the sprite, which it reads as while it is not set.
    const std::shared_ptr<Engine::Sprite>& overrideSprite() const { return activeSprite(); }
    void SetOverrideSprite(std::shared_ptr<Engine::Sprite> sprite) { Replace(m_OverrideSprite, std::move(sprite)); }

    FillDirection fillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection direction) { Change(m_FillDirection, direction); }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { Change(m_FillAmount, Engine::Clamp01(amount)); }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill) { Change(m_FillCenter, fill); }

    /// Above 1, it makes the border smaller, from the next time that the mesh is filled.
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) { m_PixelsPerUnitMultiplier = std::max(0.01f, multiplier); }
    float pixelsPerUnit() const;
    bool hasBorder() const { return activeSprite() && activeSprite()->Border != Engine::Vector4(); }

    // What it asks of a layout, in units of the canvas: room for its border, or for a sprite without one.
    float minWidth() const { return 0; }
    float minHeight() const { return 0; }
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }
    float flexibleWidth() const { return -1; }
    float flexibleHeight() const { return -1; }
    int layoutPriority() const { return 0; }

    std::shared_ptr<Engine::Texture> MainTexture() const override;
    std::shared_ptr<Engine::Texture> AlphaTexture() const override;
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, Engine::Ref<Engine::Camera> eventCamera) override;

    /// The enabled images whose sprite waits for its atlas.
    static const std::vector<Engine::Ref<SlicedFilledImage>>& TrackedTexturelessImages();

private:
    ENGINE_REFLECTABLE;

    static void RebuildImage(const Engine::SpriteAtlas& spriteAtlas);

    void OnEnable() override;
    void OnDisable() override { UnTrackImage(); }
    void OnPopulateMesh(Engine::MeshBuilder& builder) override;

    const std::shared_ptr<Engine::Sprite>& activeSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void Replace(std::shared_ptr<Engine::Sprite>& field, std::shared_ptr<Engine::Sprite> sprite);
    void TrackImage();
    void UnTrackImage();

    int FillAxis() const { return m_FillDirection == FillDirection::Up || m_FillDirection == FillDirection::Down; }
    bool FillsBackwards() const {
        return m_FillDirection == FillDirection::Left || m_FillDirection == FillDirection::Down;
    }
    /// The fill amount that reaches the point.
    float ShareAt(Engine::Vector2 point, const Engine::Rect& whole) const;
    Engine::Rect FilledPart(Engine::Rect rect, float share) const;

    Engine::Vector2 PreferredSize() const;
    Engine::Vector4 GetAdjustedBorders(const Engine::Rect& rect) const;
    /// The rectangle inset by the sprite's padding, over which the fill runs. Only with an active sprite.
    Engine::Rect PaddedRect(const Engine::Rect& rect) const;
    void GenerateSlicedFilledSprite(Engine::MeshBuilder& builder, const Engine::Rect& rect) const;
    void GenerateFilledSprite(Engine::MeshBuilder& builder, const Engine::Rect& quad, const Engine::Rect& uv,
                              float share) const;
    Engine::Vector2 TextureCoordinateAt(Engine::Vector2 point, const Engine::Rect& rect) const;

    std::shared_ptr<Engine::Sprite> m_Sprite;
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1;
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1;
    std::shared_ptr<Engine::Sprite> m_OverrideSprite;
    bool m_Tracked = false;
};
