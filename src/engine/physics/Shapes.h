#pragma once

#include <optional>
#include <variant>

#include "engine/math/Vector.h"

/// The geometry behind the colliders, in world space.
namespace Engine {

struct Sphere {
    Vector3 Center;
    float Radius = 0;
};

struct OrientedBox {
    Vector3 Center;
    Quaternion Rotation;
    Vector3 HalfSize;
};

using Shape = std::variant<Sphere, OrientedBox>;

/// A sphere that holds all of the shape.
Sphere BoundsOf(const Shape& shape);

/// Shapes that only touch overlap too.
bool Overlap(const Shape& a, const Shape& b);

inline bool Overlap(const Sphere& a, const Sphere& b) {
    const Vector3 apart = a.Center - b.Center;
    return glm::dot(apart, apart) <= (a.Radius + b.Radius) * (a.Radius + b.Radius);
}

/// Where a ray comes into a shape.
struct RayEntry {
    float Distance = 0;
    Vector3 Normal;  ///< Outwards, of length 1.
};

/// Nothing for a ray that misses the shape or starts inside it.
std::optional<RayEntry> FindEntry(const Ray& ray, const Sphere& sphere);
std::optional<RayEntry> FindEntry(const Ray& ray, const OrientedBox& box);

}  // namespace Engine
