#pragma once

#include <optional>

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

/// Where a ray comes into a shape.
struct RayEntry {
    float Distance = 0;
    Vector3 Normal;  ///< Outwards, of length 1.
};

/// Nothing for a ray that misses the shape or starts inside it.
std::optional<RayEntry> FindEntry(const Ray& ray, const Sphere& sphere);
std::optional<RayEntry> FindEntry(const Ray& ray, const OrientedBox& box);

}  // namespace Engine
