#pragma once

#include "engine/physics/Contacts.h"

namespace Engine {

/// A shape in the XY plane of the world. It follows its object's place, its turn about Z and its scale; depth is
/// ignored.
class Collider2D : public ColliderBase {
public:
    Vector2 Offset;  ///< In its object's space.

protected:
    Collider2D() : ColliderBase(Space::Flat) {}

    Vector3 WorldCenter() const;
    Vector2 WorldScale() const;

private:
    void Report(IContactHandler& handler, ColliderBase& other, bool asTrigger) override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size{1, 1};

private:
    Shape ContactShape() const override;
};

/// Stays round under an uneven scale, of which it takes the larger part.
class CircleCollider2D final : public Collider2D {
public:
    float Radius = 0.5f;

private:
    Shape ContactShape() const override;
};

}  // namespace Engine
