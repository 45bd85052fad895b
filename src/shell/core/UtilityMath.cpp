#include "shell/core/UtilityMath.h"

using namespace Engine;

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Unlike `std::clamp`, it is defined for bounds in the wrong order.
float ClampLowFirst(float value, float min, float max) {
    return value < min ? min : std::min(value, max);
}

}  // namespace

int64_t UtilityMath::ConvertMB(int64_t totalBytes) {
    constexpr int64_t megabyte = 1 << 20;
    return totalBytes > 0 ? (totalBytes - 1) / megabyte + 1 : (totalBytes + megabyte - 1) / megabyte;
}

void UtilityMath::Clamp(Vector2& v, Vector2 min, Vector2 max) {
    v = {ClampLowFirst(v.x, min.x, max.x), ClampLowFirst(v.y, min.y, max.y)};
}

float UtilityMath::DistanceSquared(Vector2 pt1, Vector2 pt2) {
    return glm::dot(pt1 - pt2, pt1 - pt2);
}

void UtilityMath::Rotate(Vector2& v, Vector2 pt, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vector2 arm = v - pt;
    v = {pt.x + c * arm.x - s * arm.y, pt.y + s * arm.x + c * arm.y};
}

bool UtilityMath::GetIntersectPoint(Vector2 A, Vector2 B, Vector2 C, Vector2 D, Vector2& pt) {
    const float denominator = Cross(B - A, D - C);
    if (denominator == 0) return false;  // Parallel, or one of them is a point.

    const float alongCD = Cross(B - A, A - C) / denominator;
    const float alongAB = Cross(D - C, A - C) / denominator;
    if (alongCD < 0 || alongCD > 1 || alongAB < 0 || alongAB > 1) return false;
    pt = A + alongAB * (B - A);
    return true;
}

bool UtilityMath::GetIntersectPoint(Vector2 A, Vector2 B, Vector2 dir1, Vector2 center, float radius, Vector2& pt) {
    const Vector2 across = radius * Vector2(dir1.y, -dir1.x);
    Vector2 onDiameter;
    if (!GetIntersectPoint(A, B, center + across, center - across, onDiameter)) return false;

    // At the rim, rounding can put the point just outside the circle.
    const float halfChord = std::sqrt(std::max(0.0f, radius * radius - DistanceSquared(center, onDiameter)));
    pt = onDiameter - halfChord * dir1;
    return true;
}

void UtilityMath::GetCubicBezierVertices(Vector3 origin, Vector2 control1, Vector2 control2, Vector3 destination,
                                         int segments, std::vector<Vector3>& path) {
    float t = 0;
    for (int i = 0; i < segments; ++i, t += 1.0f / segments) {
        const float rest = 1 - t;
        const Vector2 point = rest * rest * rest * Vector2(origin) + 3 * t * rest * rest * control1 +
                              3 * t * t * rest * control2 + t * t * t * Vector2(destination);
        path.emplace_back(point, Lerp(origin.z, destination.z, static_cast<float>(i) / segments));
    }
    path.push_back(destination);
}

bool UtilityMath::AllSame(std::span<const int> list) {
    return std::ranges::adjacent_find(list, std::not_equal_to()) == list.end();
}
