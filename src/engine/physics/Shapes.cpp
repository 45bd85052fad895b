#include "engine/physics/Shapes.h"

#include <limits>

namespace Engine {
namespace {

bool Meets(const OrientedBox& box, const Sphere& sphere) {
    const Vector3 center = glm::conjugate(box.Rotation) * (sphere.Center - box.Center);
    return glm::distance(center, glm::clamp(center, -box.HalfSize, box.HalfSize)) <= sphere.Radius;
}

/// Two boxes are apart if their shadows are, on the normal of a face or across an edge of each.
bool Meets(const OrientedBox& a, const OrientedBox& b) {
    const glm::mat3 axesA = glm::mat3_cast(a.Rotation), axesB = glm::mat3_cast(b.Rotation);
    const auto meetAlong = [&](Vector3 axis) {
        const float reach = glm::dot(glm::abs(axis * axesA), a.HalfSize) + glm::dot(glm::abs(axis * axesB), b.HalfSize);
        return std::abs(glm::dot(b.Center - a.Center, axis)) <= reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (!meetAlong(axesA[i]) || !meetAlong(axesB[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (!meetAlong(Normalized(glm::cross(axesA[i], axesB[j])))) return false;
        }
    }
    return true;
}

}  // namespace

Sphere BoundsOf(const Shape& shape) {
    const auto* box = std::get_if<OrientedBox>(&shape);
    return box ? Sphere{box->Center, glm::length(box->HalfSize)} : std::get<Sphere>(shape);
}

bool Overlap(const Shape& a, const Shape& b) {
    if (const auto* box = std::get_if<OrientedBox>(&a)) {
        return std::visit([&](const auto& other) { return Meets(*box, other); }, b);
    }
    const auto* sphere = std::get_if<Sphere>(&b);
    return sphere ? Overlap(std::get<Sphere>(a), *sphere) : Overlap(b, a);
}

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
