#pragma once

#include "engine/physics/Collider.h"

namespace Fish {

/// A part of a fish that bullets and nets can hit. A test takes the object's world position and rotation as they are
/// at that moment, and its size as it was when the component woke. No test allocates.
class FishCollider : public Engine::Component {
public:
    /// Whether a point of the world is in the shape, as seen along Z.
    virtual bool CheckCollision(Engine::Vector3 /*ptWorld*/) const { return false; }

    /// No shape answers this one.
    virtual bool CheckCollisionRayOrthographic(const Engine::Ray& /*ray*/) { return false; }

    /// The shapes leave this to the engine collider on their object, and answer false without one.
    virtual bool CheckCollisionRayPerspective(const Engine::Ray& /*ray*/) { return false; }

    /// Whether something of that width, on its way from `ptA` to `ptB`, comes abreast of the centre near enough to hit.
    virtual bool CheckCollision(Engine::Vector2 /*ptA*/, Engine::Vector2 /*ptB*/, float /*width*/) const {
        return false;
    }

protected:
    void Awake() override { _collider = GetComponent<Engine::Collider>(); }

    bool HitsEngineCollider(const Engine::Ray& ray) { return _collider && _collider->Raycast(ray, _hit); }

private:
    Engine::Ref<Engine::Collider> _collider;
    Engine::RaycastHit _hit;
};

/// A point near the centre, within 1.41 times the smallest half size, hits even where it lies outside the box.
/// A moving thing is tested against the circle around the box.
class FishColliderBox final : public FishCollider {
public:
    Engine::Vector3 Size;  ///< In local units. With a depth of 0, depth is not tested.

    bool CheckCollision(Engine::Vector3 ptWorld) const override;
    bool CheckCollisionRayPerspective(const Engine::Ray& ray) override { return HitsEngineCollider(ray); }
    bool CheckCollision(Engine::Vector2 ptA, Engine::Vector2 ptB, float width) const override;

private:
    void Awake() override;

    float _sx = 0, _sy = 0, _sz = 0;  ///< Half sizes, in world units.
    float _sqrDistMax = 0;
    float _sqrDistMaxXY = 0;
    float _sqrDistMin = 0;
};

/// Takes no notice of a moving thing's width.
class FishColliderCircle final : public FishCollider {
public:
    float Radius = 0;  ///< In local units along X.

    bool CheckCollision(Engine::Vector3 ptWorld) const override;
    bool CheckCollisionRayPerspective(const Engine::Ray& ray) override { return HitsEngineCollider(ray); }
    bool CheckCollision(Engine::Vector2 ptA, Engine::Vector2 ptB, float width) const override;

private:
    void Awake() override;

    float _radius = 0;  ///< In world units.
    float _sqrRadius = 0;
};

}  // namespace Fish
