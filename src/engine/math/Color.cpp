#include "engine/math/Color.h"

#include <charconv>

namespace Engine {
namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint32_t rgba = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) return std::nullopt;
    if (text.size() == 7) rgba = rgba << 8 | 0xFF;
    return Color32(rgba >> 24, rgba >> 16, rgba >> 8, rgba).ToColor();
}

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color32::Color32(Color color) : Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)) {}

}  // namespace Engine
