/*
 * Flattens 2D colliders into the shapes that the 3D overlap test takes. Centres are put at Z = 0
 * and boxes get no depth, so only X and Y can part them.
 */
#include "engine/physics/Collider2D.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

Vector3 Collider2D::WorldCenter() const {
    // The offset is transformed in full before Z is dropped, so a tilted object still shifts its
    // centre in X and Y.
    return {Vector2(GetTransform().TransformPoint({Offset, 0})), 0};
}

Vector2 Collider2D::WorldScale() const {
    return Vector2(GetTransform().LossyScale());
}

void Collider2D::Report(IContactHandler& handler, ColliderBase& other, bool asTrigger) {
    auto& flat = static_cast<Collider2D&>(other);
    asTrigger ? handler.OnTriggerEnter2D(flat) : handler.OnCollisionEnter2D({this, flat});
}

Shape BoxCollider2D::ContactShape() const {
    const Vector3 right = GetTransform().Right();
    // Only the heading of the right axis in the XY plane counts: (0, 1, 0) gives a quarter turn,
    // whatever the tilt.
    const Quaternion turn = glm::angleAxis(std::atan2(right.y, right.x), Axis::Forward);
    return OrientedBox{WorldCenter(), turn, {glm::abs(Size * WorldScale()) / 2.0f, 0}};
}

Shape CircleCollider2D::ContactShape() const {
    // Without `glm::abs`, a mirrored axis would lose to a smaller positive one.
    const Vector2 radii = glm::abs(Radius * WorldScale());
    return Sphere{WorldCenter(), std::max(radii.x, radii.y)};
}

ENGINE_REFLECT(Collider2D) {
    type.Base<ColliderBase>().Field("offset", &Collider2D::Offset);
}

ENGINE_REFLECT(BoxCollider2D) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::Size);
}

ENGINE_REFLECT(CircleCollider2D) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::Radius);
}

}  // namespace Engine
