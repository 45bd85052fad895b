#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

struct TextStyle {
    float FontSize = 24;  ///< In units of the canvas.
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    float LineSpacing = 1.15f;
    bool Bold = false;
    Color ShadowColor;  ///< None while it is transparent.

    bool operator==(const TextStyle&) const = default;
};

/// Shows UTF-8 text, drawn for the pixels that it covers. Lines wrap at the width of the rectangle: between words,
/// between Chinese characters, or within a word that is too long. They may run over its top and bottom.
class Text : public Graphic {
public:
    TextStyle Style;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Change(_text, std::move(text)); }

    std::shared_ptr<Texture> MainTexture() const override;
    bool SnapsToPixels() const override { return true; }

protected:
    void OnPopulateMesh(MeshBuilder& builder) override;
    bool IsStale() const override { return Conditions() != _builtUnder; }
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    /// The style, the canvas's scale and the generation of the atlas.
    using BuildConditions = std::tuple<TextStyle, float, int64_t>;
    BuildConditions Conditions() const;

    std::string _text;
    BuildConditions _builtUnder;
};

}  // namespace Engine
