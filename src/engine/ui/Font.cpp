/*
 * Finds a typeface through fontconfig, has FreeType draw its characters on demand, and packs them
 * into one atlas texture. GlyphOf answers from a map or goes on to Rasterize, which asks Reserve
 * for a place and copies the pixels there. When nothing fits, StartOver replaces the atlas,
 * empties the map and raises the generation, by which holders of older glyphs can tell that their
 * coordinates are stale.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"
#include "engine/base/Time.h"

namespace Engine {

namespace {

constexpr int FirstAtlasSide = 1024;
constexpr int LastAtlasSide = 4096;
constexpr int Margin = 1;  ///< Clear pixels around a glyph, so that filtering does not reach its neighbours.
// FreeType gives outline lengths and advances in 64ths of a pixel.
constexpr float Subpixels = 64;

int64_t atlasGeneration = 0;

/// The best match's file and its index in that; an empty name when there is no font at all.
std::pair<std::string, int> FindFontFile() {
    const CHandle<FcPattern, FcPatternDestroy> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:lang=zh-cn:scalable=true")));
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    CHandle<FcPattern, FcPatternDestroy> match(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

}  // namespace

struct Font::Face {
    Face() {
        const auto [file, index] = FindFontFile();
        // By now the patterns are freed and the file name is a copy, so nothing here still points
        // into fontconfig.
        FcFini();

        FT_Library newLibrary = nullptr;
        FT_Face newFace = nullptr;
        if (FT_Init_FreeType(&newLibrary) == 0) FT_New_Face(newLibrary, file.c_str(), index, &newFace);
        library.reset(newLibrary);
        face.reset(newFace);
        if (!face || !FT_IS_SCALABLE(face)) {
            throw InvalidOperationError("There is no font to draw text with; install fonts-wqy-microhei");
        }
    }

    // Declared before the face, so that it is released after it: a face lives in its library.
    CHandle<FT_LibraryRec_, FT_Done_FreeType> library;
    CHandle<FT_FaceRec, FT_Done_Face> face;
};

Font& Font::Default() {
    static auto& font = *new Font;
    return font;
}

Font::Font()
    : _face(std::make_unique<Face>()),
      _atlas(std::make_shared<Texture2D>(Vector2Int(FirstAtlasSide), TextureFormat::R8)) {}

Font::~Font() = default;

int64_t Font::AtlasGeneration() {
    return atlasGeneration;
}

float Font::Ascent() const {
    return static_cast<float>(_face->face->ascender) / _face->face->units_per_EM;
}

float Font::LineHeight() const {
    // The descender is negative below the base line: 900 and -200 in an em of 1000 make 1.1.
    return static_cast<float>(_face->face->ascender - _face->face->descender) / _face->face->units_per_EM;
}

Glyph Font::GlyphOf(char32_t character, int pixelSize, bool bold) {
    const std::tuple key(character, std::clamp(pixelSize, 1, MaxPixelSize), bold);
    if (const auto known = _glyphs.find(key); known != _glyphs.end()) return known->second;
    // This may empty the map through StartOver, so the entry is added afterwards. Characters that
    // fail to load are kept too, as empty glyphs.
    const Glyph glyph = Rasterize(character, std::get<int>(key), bold);
    return _glyphs[key] = glyph;
}

Glyph Font::Rasterize(char32_t character, int pixelSize, bool bold) {
    FT_Face face = _face->face.get();
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};

    const FT_GlyphSlot slot = face->glyph;
    // A twenty-sixth of the size: at size 26 that is 64 units, or one pixel.
    const FT_Pos extraWeight = bold ? std::lround(pixelSize * Subpixels / 26) : 0;
    if (bold) FT_Outline_Embolden(&slot->outline, extraWeight);
    const float advance = (slot->advance.x + extraWeight) / Subpixels;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0) return {.Advance = advance};

    const FT_Bitmap& bitmap = slot->bitmap;
    const Vector2Int inked(bitmap.width, bitmap.rows);
    const Vector2Int size = inked + 2 * Margin;
    // This may replace the atlas, so its pixels and size are read only afterwards.
    const Vector2Int corner = Reserve(size);
    const auto pixels = _atlas->EditPixels();
    for (int row = 0; row < inked.y; ++row) {
        // FreeType's rows run from the top down, the atlas's from the bottom up.
        std::copy_n(bitmap.buffer + (inked.y - 1 - row) * bitmap.pitch, inked.x,
                    &pixels[(corner.y + Margin + row) * _atlas->Width() + corner.x + Margin]);
    }

    const Vector2 atlasSize = _atlas->Size();
    // With the top at 10 and 13 rows, the ink begins at -3, and the margin makes it -4.
    const Vector2Int fromPen = Vector2Int(slot->bitmap_left, slot->bitmap_top - inked.y) - Margin;
    return {Rect::Between(fromPen, fromPen + size),
            Rect::Between(Vector2(corner) / atlasSize, Vector2(corner + size) / atlasSize), advance};
}

Vector2Int Font::Reserve(Vector2Int size) {
    // A full row is closed at the height of its tallest glyph.
    if (_cursor.x + size.x > _atlas->Width()) _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0)};
    if (_cursor.y + size.y > _atlas->Height()) StartOver();

    const Vector2Int corner = _cursor;
    _cursor.x += size.x;
    _rowHeight = std::max(_rowHeight, size.y);
    return corner;
}

void Font::StartOver() {
    // Full twice in one frame: what is on the screen does not fit.
    const bool tooSmall = std::exchange(_frameOfLastStart, Time::FrameCount()) == Time::FrameCount();
    // The side doubles on a second start in one frame, up to 4096. The old texture is left intact
    // for those who still hold it.
    const int side = std::min(_atlas->Width() * (tooSmall ? 2 : 1), LastAtlasSide);
    _atlas = std::make_shared<Texture2D>(Vector2Int(side), TextureFormat::R8);
    _glyphs.clear();
    _cursor = {};
    _rowHeight = 0;
    ++atlasGeneration;
}

}  // namespace Engine
