#include "shell/fish/FishCollider.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "shell/core/UtilityMath.h"

using namespace Engine;

namespace Fish {
namespace {

Vector2 CenterOf(const FishCollider& shape) {
    return Vector2(shape.GetTransform().Position());
}

}  // namespace

void FishColliderBox::Awake() {
    FishCollider::Awake();
    const Vector3 half = GetTransform().LossyScale() * Size / 2.0f;
    _sx = half.x;
    _sy = half.y;
    _sz = half.z;
    _sqrDistMaxXY = _sx * _sx + _sy * _sy;
    _sqrDistMax = _sqrDistMaxXY + _sz * _sz;
    const float smallest = std::min({_sx, _sy, _sz});
    _sqrDistMin = 2 * smallest * smallest;
}

bool FishColliderBox::CheckCollision(Vector3 ptWorld) const {
    const Vector2 offset = Vector2(ptWorld) - CenterOf(*this);
    const float sqrDist = glm::dot(offset, offset);
    if (sqrDist > _sqrDistMax) return false;
    if (sqrDist <= _sqrDistMin) return true;

    const Vector3 local = glm::abs(glm::conjugate(GetTransform().Rotation()) * Vector3(offset, 0));
    return local.x < _sx && local.y < _sy && (_sz <= 0 || local.z < _sz);
}

bool FishColliderBox::CheckCollision(Vector2 ptA, Vector2 ptB, float width) const {
    const Vector2 center = CenterOf(*this);
    const Vector2 dir = Normalized(ptB - ptA);
    const Vector2 fromA = center - ptA;
    const float along = glm::dot(fromA, dir);
    const bool isNearLine = glm::dot(fromA, fromA) - along * along < width * width + _sqrDistMaxXY;
    return isNearLine && (along >= 0) != (glm::dot(center - ptB, dir) >= 0);
}

void FishColliderCircle::Awake() {
    FishCollider::Awake();
    _radius = Radius * GetTransform().LossyScale().x;
    _sqrRadius = _radius * _radius;
}

bool FishColliderCircle::CheckCollision(Vector3 ptWorld) const {
    return UtilityMath::DistanceSquared(Vector2(ptWorld), CenterOf(*this)) <= _sqrRadius;
}

bool FishColliderCircle::CheckCollision(Vector2 ptA, Vector2 ptB, float /*width*/) const {
    Vector2 entry;
    return UtilityMath::GetIntersectPoint(ptA, ptB, Normalized(ptB - ptA), CenterOf(*this), _radius, entry);
}

}  // namespace Fish

ENGINE_REFLECT(Fish::FishCollider) {
    type.Base<Component>();
}

ENGINE_REFLECT(Fish::FishColliderBox) {
    type.Base<Fish::FishCollider>().Field("Size", &Fish::FishColliderBox::Size);
}

ENGINE_REFLECT(Fish::FishColliderCircle) {
    type.Base<Fish::FishCollider>().Field("Radius", &Fish::FishColliderCircle::Radius);
}
