#include "engine/math/Vector.h"

namespace Engine {
namespace {

float WrapDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    // An angle that rounding left just under 0 must not come out as 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

}  // namespace

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Axis::Up) * glm::angleAxis(radians.x, Axis::Right) *
           glm::angleAxis(radians.z, Axis::Forward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosX = std::hypot(m[2].x, m[2].z);
    const float x = WrapDegrees(std::atan2(-m[2].y, cosX));
    // Looking straight up or down, Y and Z turn about the same axis: give all of it to Y.
    if (cosX < 1e-4f) return {x, WrapDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {x, WrapDegrees(std::atan2(m[2].x, m[2].z)), WrapDegrees(std::atan2(m[0].y, m[1].y))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3()) return {};
    const Vector3 right = Normalized(glm::cross(up, forward));
    if (right == Vector3()) return {Axis::Forward, forward};
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Matrix4 Trs(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(translation, 1)};
}

}  // namespace Engine
