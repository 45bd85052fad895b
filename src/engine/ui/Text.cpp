/*
 * Builds the quads of a text in pixels of the font and scales them back to canvas units.
 * OnPopulateMesh notes the conditions it builds under, which IsStale later compares with the
 * current ones. It then repairs the text, splits it at newlines and feeds each paragraph to a
 * Typesetter, which wraps it into lines. Arrange can run several times over the same lines, once
 * for the shadow and once for the text itself.
 */
#include "engine/ui/Text.h"

#include <utf8.h>

#include "engine/base/Text.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace Engine {

namespace {

bool IsIdeographic(char32_t character) {
    return character >= U'\u2E80';
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view NeverFirst = U" ,.;:!?)，。、；：！？）》」』”’…";
    constexpr std::u32string_view NeverLast = U"(（《「『“‘";
    // The prohibitions win over the rule below: there is no break before a space, so the spaces
    // between words stay at the end of the upper line.
    if (NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos) return false;
    return before == U' ' || IsIdeographic(before) || IsIdeographic(after);
}

/// Lays text out in pixels of the font.
class Typesetter {
public:
    Typesetter(const TextStyle& style, int pixelSize, float width)
        : _style(style), _pixelSize(pixelSize), _width(width) {}

    void AddParagraph(std::u32string_view text) {
        // The loop runs once even for an empty paragraph, so a blank line keeps its height.
        do {
            const size_t length = FittingLength(text);
            const std::u32string_view line = text.substr(0, length);
            // Trailing spaces would shift centred and right-aligned lines. In a line of spaces
            // alone the search gives npos, and npos + 1 is 0, so the line becomes empty.
            _lines.emplace_back(line.substr(0, line.find_last_not_of(U' ') + 1));
            text.remove_prefix(length);
        } while (!text.empty());
    }

    /// Calls `place` with the box and the texture coordinates of every glyph.
    void Arrange(const Rect& area, const std::function<void(Rect, Rect)>& place) const {
        const int anchor = static_cast<int>(_style.Alignment);
        // The share of the free space that goes to the left and above. MiddleRight is 5, so it
        // gets 1 across and 0.5 down. This depends on the order of the enumerators.
        const Vector2 slack(anchor % 3 / 2.0f, anchor / 3 / 2.0f);
        const float lineHeight = _font.LineHeight() * _pixelSize;
        const float step = lineHeight * _style.LineSpacing;
        const float height = lineHeight + step * (_lines.size() - 1);

        // The y axis points up: start at the top edge, go down by the share of free space and then
        // by the ascent. Text taller than the area makes the free space negative and runs over.
        float baseLine = area.Max().y - (area.height - height) * slack.y - _font.Ascent() * _pixelSize;
        for (const auto& line : _lines) {
            float pen = area.x + (area.width - WidthOf(line)) * slack.x;
            for (const char32_t character : line) {
                const auto [box, uv, advance] = GlyphOf(character);
                // Only the drawn origin is rounded to whole pixels; `pen` keeps its fraction, so
                // the error doesn't grow along the line.
                const Vector2 origin = glm::round(Vector2(pen, baseLine));
                if (box.width > 0) place(Rect::Between(origin + box.Min(), origin + box.Max()), uv);
                pen += advance;
            }
            baseLine -= step;
        }
    }

private:
    Glyph GlyphOf(char32_t character) const {
        // Control characters, such as a tab or a carriage return, get an empty glyph and are not
        // looked up in the font.
        return character < U' ' ? Glyph() : _font.GlyphOf(character, _pixelSize, _style.Bold);
    }

    float WidthOf(std::u32string_view line) const {
        float width = 0;
        for (const char32_t character : line) {
            width += GlyphOf(character).Advance;
        }
        return width;
    }

    /// How many characters go on the next line; one at least.
    size_t FittingLength(std::u32string_view text) const {
        float width = 0;
        size_t lastBreak = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && MayBreakBetween(text[i - 1], text[i])) lastBreak = i;
            width += GlyphOf(text[i]).Advance;
            // With a width of 50 and advances of 10, "abc def" overflows at "e" and returns 4, the
            // break before "d". A word without a break is cut at `i`. Spaces may overhang, since
            // AddParagraph trims them.
            if (i > 0 && width > _width && text[i] != U' ') return lastBreak > 0 ? lastBreak : i;
        }
        return text.size();
    }

    Font& _font = Font::Default();
    // Held by reference, so the style must outlive the typesetter.
    const TextStyle& _style;
    int _pixelSize;
    float _width;
    std::vector<std::u32string> _lines;
};

}  // namespace

std::shared_ptr<Texture> Text::MainTexture() const {
    return Font::Default().Atlas();
}

const std::shared_ptr<Material>& Text::DefaultMaterial() const {
    // Made on first use, shared by all texts and never destroyed, so the returned reference stays
    // valid.
    static const auto& material = *new auto(std::make_shared<Material>(Shader::Find("UI/Text")));
    return material;
}

Text::BuildConditions Text::Conditions() const {
    const auto canvas = GetCanvas();
    return {Style, canvas ? canvas->ScaleFactor() : 1, Font::AtlasGeneration()};
}

void Text::OnPopulateMesh(MeshBuilder& builder) {
    // Noted before the early return, or a text too small to draw would stay stale, and before any
    // glyph is requested, so that an atlas generation that changes during layout makes this mesh
    // stale.
    _builtUnder = Conditions();
    const float scale = std::get<float>(_builtUnder);
    // Negated so that a NaN size also ends here.
    if (!(Style.FontSize * scale >= 1)) return;

    const float wantedSize = std::min<float>(Style.FontSize * scale, Font::MaxPixelSize);
    // Below the size limit this is the canvas scale. At the limit it is smaller, and dividing by
    // it enlarges the glyphs to the wanted size.
    const float pixelsPerUnit = wantedSize / Style.FontSize;
    const Rect rect = GetRectTransform().LocalRect();
    const Rect area = Rect::Between(rect.Min() * pixelsPerUnit, rect.Max() * pixelsPerUnit);

    Typesetter typesetter(Style, std::lround(wantedSize), area.width);
    // The conversion to UTF-32 throws on malformed input.
    const std::string text = RepairUtf8(_text);
    for (const std::string_view paragraph : Split(text, '\n')) {
        typesetter.AddParagraph(utf8::utf8to32(paragraph));
    }

    const auto addGlyphs = [&](Vector2 offset, Color color) {
        typesetter.Arrange(area, [&](Rect box, Rect uv) {
            builder.AddQuad(Rect::Between((box.Min() + offset) / pixelsPerUnit, (box.Max() + offset) / pixelsPerUnit),
                            color, uv);
        });
    };
    const Color shadow = Style.ShadowColor.WithAlpha(Style.ShadowColor.a * GetColor().a);
    // Drawn first so that the text covers it. At 48 pixels the offset is 48 / 18, rounded up to 3
    // whole pixels downwards.
    if (shadow.a > 0) addGlyphs({0, -std::ceil(wantedSize / 18)}, shadow);
    addGlyphs({}, GetColor());
}

ENGINE_REFLECT(TextAnchor) {
    type.EnumeratorsInOrder({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                             "LowerLeft", "LowerCenter", "LowerRight"});
}

ENGINE_REFLECT(TextStyle) {
    type.Field("size", &TextStyle::FontSize)
        .Field("alignment", &TextStyle::Alignment)
        .Field("lineSpacing", &TextStyle::LineSpacing)
        .Field("bold", &TextStyle::Bold)
        .Field("shadow", &TextStyle::ShadowColor);
}

ENGINE_REFLECT(Text) {
    type.Base<Graphic>().Property("text", &Text::GetText, &Text::SetText).Field("style", &Text::Style);
}

}  // namespace Engine
