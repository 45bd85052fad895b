/*
 * Places box and sphere colliders in the world from their object's transform, and answers rays and
 * contacts with them. `Raycast` and the contact search both take the shape from `ContactShape`,
 * worked out afresh at each call.
 */
#include "engine/physics/Collider.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!IsActiveAndEnabled()) return false;
    const auto entry = std::visit([&](const auto& shape) { return FindEntry(ray, shape); }, ContactShape());
    if (!entry || entry->Distance > maxDistance) return false;
    hit = {ray.PointAt(entry->Distance), entry->Normal, entry->Distance};
    return true;
}

void Collider::Report(IContactHandler& handler, ColliderBase& other, bool asTrigger) {
    // The cast holds because each space is searched apart, so a solid collider only meets solid
    // ones.
    auto& solid = static_cast<Collider&>(other);
    asTrigger ? handler.OnTriggerEnter(solid) : handler.OnCollisionEnter({this, solid});
}

OrientedBox BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // `glm::abs` keeps a mirrored object's half sizes positive: size 2 at scale -3 gives 3.
    return {transform.TransformPoint(Center), transform.Rotation(), glm::abs(Size * transform.LossyScale()) / 2.0f};
}

Sphere SphereCollider::WorldShape() const {
    // Radius 0.5 at scale (1, -4, 2) gives radii 0.5, 2 and 1, so 2 is taken.
    const Vector3 radii = glm::abs(Radius * GetTransform().LossyScale());
    return {GetTransform().TransformPoint(Center), std::max({radii.x, radii.y, radii.z})};
}

ENGINE_REFLECT(Collider) {
    type.Base<ColliderBase>().Field("center", &Collider::Center);
}

ENGINE_REFLECT(BoxCollider) {
    type.Base<Collider>().Field("size", &BoxCollider::Size);
}

ENGINE_REFLECT(SphereCollider) {
    type.Base<Collider>().Field("radius", &SphereCollider::Radius);
}

}  // namespace Engine
