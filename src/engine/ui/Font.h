#pragma once

#include <map>
#include <memory>

#include "engine/gfx/Texture.h"

namespace Engine {

/// A character as it lies in the atlas. Lengths are in pixels.
struct Glyph {
    Rect Box;  ///< From the pen, which is on the base line.
    Rect Uv;
    float Advance = 0;
};

/// The app's one typeface, for Latin and Chinese, with the atlas that its characters are drawn into when they are
/// first asked for. Main thread only.
class Font {
public:
    /// Larger text is drawn at this size and stretched.
    static constexpr int MaxPixelSize = 192;

    /// An `InvalidOperationError` when the system has no font.
    static Font& Default();
    ~Font();

    Glyph GlyphOf(char32_t character, int pixelSize, bool bold);

    /// As shares of the size: how far a line reaches above its base line, and how high it is.
    float Ascent() const;
    float LineHeight() const;

    /// The coverage of the characters, in one channel.
    const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }
    /// Goes up when the atlas was full and has been emptied: glyphs from before are then of no use.
    static int64_t AtlasGeneration();

private:
    struct Face;

    Font();
    Glyph Rasterize(char32_t character, int pixelSize, bool bold);
    Vector2Int Reserve(Vector2Int size);
    void StartOver();

    std::unique_ptr<Face> _face;
    std::shared_ptr<Texture2D> _atlas;
    std::map<std::tuple<char32_t, int, bool>, Glyph> _glyphs;
    Vector2Int _cursor;  ///< The atlas is filled in rows.
    int _rowHeight = 0;
    int64_t _frameOfLastStart = -1;
};

}  // namespace Engine
