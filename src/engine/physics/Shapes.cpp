#include "engine/physics/Shapes.h"

#include <limits>

namespace Engine {

std::optional<RayEntry> FindEntry(const Ray& ray, const Sphere& sphere) {
    // By way of the ray's nearest point, which stays precise for a small sphere far away.
    const float nearest = glm::dot(sphere.Center - ray.Origin, ray.Direction);
    const Vector3 aside = ray.PointAt(nearest) - sphere.Center;
    const float squaredHalfChord = sphere.Radius * sphere.Radius - glm::dot(aside, aside);
    if (!(squaredHalfChord >= 0)) return std::nullopt;

    const float distance = nearest - std::sqrt(squaredHalfChord);
    if (distance < 0) return std::nullopt;
    return RayEntry{distance, Normalized(ray.PointAt(distance) - sphere.Center)};
}

std::optional<RayEntry> FindEntry(const Ray& ray, const OrientedBox& box) {
    const Quaternion intoBox = glm::conjugate(box.Rotation);
    const Vector3 origin = intoBox * (ray.Origin - box.Center);
    const Vector3 direction = intoBox * ray.Direction;

    // The ray is in the box from when it has passed the near face of every axis until it reaches any far one.
    RayEntry entry{-std::numeric_limits<float>::infinity()};
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > box.HalfSize[axis]) return std::nullopt;
            continue;
        }
        const float farFace = std::copysign(box.HalfSize[axis], direction[axis]);
        exit = std::min(exit, (farFace - origin[axis]) / direction[axis]);
        if (const float distance = (-farFace - origin[axis]) / direction[axis]; distance > entry.Distance) {
            entry = {distance};
            entry.Normal[axis] = direction[axis] > 0 ? -1 : 1;
        }
    }
    if (entry.Distance < 0 || entry.Distance > exit) return std::nullopt;
    return RayEntry{entry.Distance, box.Rotation * entry.Normal};
}

}  // namespace Engine
