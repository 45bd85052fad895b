#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: X to the right, Y up, Z forward. Vectors start as zero, rotations and matrices as identity.
namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Axis {
constexpr Vector3 Right{1, 0, 0};
constexpr Vector3 Up{0, 1, 0};
constexpr Vector3 Forward{0, 0, 1};
}  // namespace Axis

/// Keeps `value` within 0 and 1; NaN gives 0.
inline float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// From `a` to `b` as `t` goes from 0 to 1, and no further. `glm::mix` is the one that overshoots.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Where `value` lies between `a` and `b`, within 0 and 1; 0 when they are equal.
inline float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// Of length 1; or zero, for a vector no longer than 1e-5.
template <int N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}

template <int N>
bool IsFinite(const glm::vec<N, float>& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

/// The rotation by Euler angles in degrees, applied about Z, then X, then Y.
Quaternion FromEuler(Vector3 degrees);

/// Euler angles in degrees, each from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);

/// Turns +Z to `forward`, and +Y as near to `up` as it can; no rotation for a zero `forward`.
Quaternion LookRotation(Vector3 forward, Vector3 up = Axis::Up);

/// Scales, then rotates, then translates.
Matrix4 Trs(Vector3 translation, Quaternion rotation, Vector3 scale);

inline Vector3 MultiplyPoint(const Matrix4& affine, Vector3 point) {
    return Vector3(affine * Vector4(point, 1));
}

inline Vector3 MultiplyVector(const Matrix4& affine, Vector3 vector) {
    return Vector3(affine * Vector4(vector, 0));
}

/// An upright rectangle, from its bottom left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect Between(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() / 2.0f; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    /// What both rectangles cover; without area when they are apart.
    Rect Intersection(const Rect& other) const {
        const Vector2 min = glm::max(Min(), other.Min());
        return Between(min, glm::max(min, glm::min(Max(), other.Max())));
    }

    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 Origin;
    Vector3 Direction = Axis::Forward;  ///< Of length 1.

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine

/// A vector reads "(1.00, 2.50, 0.00)".
template <int N>
struct fmt::formatter<glm::vec<N, float>> : fmt::formatter<std::string> {
    auto format(const glm::vec<N, float>& v, format_context& context) const {
        return fmt::format_to(context.out(), "({:.2f})", fmt::join(&v.x, &v.x + N, ", "));
    }
};
