#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {

/// Red, green, blue and opacity, as a rule from 0 to 1. Not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Vector4 v) : Color(v.x, v.y, v.z, v.w) {}

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Clear() { return {}; }

    /// From "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    Vector4 ToVector() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::string ToString() const;

    Color operator+(Color other) const { return Color(ToVector() + other.ToVector()); }
    Color operator-(Color other) const { return Color(ToVector() - other.ToVector()); }
    Color operator*(Color other) const { return Color(ToVector() * other.ToVector()); }
    Color operator*(float factor) const { return Color(ToVector() * factor); }
    bool operator==(const Color&) const = default;
};

/// A colour with 8 bits a channel, as pixels and UI vertices hold it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    /// Clamps each channel and rounds it to the nearest step.
    Color32(Color color);

    Color ToColor() const { return Color(Vector4(r, g, b, a) / 255.0f); }
    bool operator==(const Color32&) const = default;
};

}  // namespace Engine
