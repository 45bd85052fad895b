#pragma once

#include <limits>

#include "engine/physics/Contacts.h"

namespace Engine {

/// Where a ray meets a collider, in world space.
struct RaycastHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;
};

/// A solid shape that follows its object's pose and scale.
class Collider : public ColliderBase {
public:
    Vector3 Center;  ///< In its object's space.

    /// A ray that starts inside does not hit, and none hits a collider that is disabled or switched off.
    /// `hit` is written only on true.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;

protected:
    Collider() : ColliderBase(Space::Solid) {}

private:
    void Report(IContactHandler& handler, ColliderBase& other, bool asTrigger) override;
};

class BoxCollider final : public Collider {
public:
    Vector3 Size{1, 1, 1};

    OrientedBox WorldShape() const;

private:
    Shape ContactShape() const override { return WorldShape(); }
};

/// Stays round under an uneven scale, of which it takes the largest part.
class SphereCollider final : public Collider {
public:
    float Radius = 0.5f;

    Sphere WorldShape() const;

private:
    Shape ContactShape() const override { return WorldShape(); }
};

}  // namespace Engine
