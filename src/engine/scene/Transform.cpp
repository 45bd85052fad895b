/*
 * Keeps the pose of each node relative to its parent and works out world values on demand. Setters
 * store local values and mark the node and its descendants stale; the next read climbs to the
 * nearest ancestor that is up to date and combines matrices on the way back. The inverse has a
 * stale flag of its own, as fewer callers need it. Changing the parent moves the node between
 * sibling lists, mends its pose and then refreshes the active flags, which may run callbacks.
 */
#include "engine/scene/Transform.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

Vector3 Reciprocal(Vector3 v) {
    // An axis scaled to nothing gives 0 instead of infinity, which would spread as NaN through the
    // matrices.
    const auto of = [](float x) { return std::abs(x) > 1e-20f ? 1 / x : 0; };
    return {of(v.x), of(v.y), of(v.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    Place(position);
    OnLocalPositionSet();
}

void Transform::Place(Vector3 localPosition) {
    _localPosition = localPosition;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    Invalidate();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    if (_worldIsStale) UpdateWorld();
    return _rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const glm::mat3 axes(LocalToWorld());
    return {glm::dot(axes[0], Right()), glm::dot(axes[1], Up()), glm::dot(axes[2], Forward())};
}

const Matrix4& Transform::WorldToLocal() const {
    if (_worldIsStale) UpdateWorld();
    if (_inverseIsStale) {
        const Quaternion back = glm::conjugate(_localRotation);
        // Undoes the steps of the local matrix in reverse: first the move, then the turn, then the
        // scale. This spares a general matrix inversion.
        _worldToLocal = Trs({}, {}, Reciprocal(_localScale)) * Trs(back * -_localPosition, back, Vector3(1));
        if (_parent) _worldToLocal *= _parent->WorldToLocal();
        _inverseIsStale = false;
    }
    return _worldToLocal;
}

Transform& Transform::Root() {
    return _parent ? _parent->Root() : *this;
}

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPose) {
    // A dead reference must not pass for null, because null here means becoming a root.
    Transform* const next = parent.IsDead() ? &*parent : parent.Get();
    if (next == _parent) return;
    if (Owner()._dying || (next && next->Owner()._dying)) {
        throw InvalidOperationError(
            fmt::format("Cannot move \"{}\" while it or its new parent is being destroyed", Owner().Name()));
    }
    if (next && next->IsChildOf(*this)) {
        throw ArgumentError(fmt::format("Cannot put \"{}\" under itself", Owner().Name()));
    }

    // The world pose and the persistence must be read before the parent changes, since all of them
    // depend on the old ancestors.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Owner()._persistent = Owner().IsKeptAcrossScenes();
    std::erase(Siblings(), this);
    _parent = next;
    Siblings().push_back(this);
    Invalidate();

    if (keepWorldPose) {
        Place(_parent ? _parent->InverseTransformPoint(position) : position);
        SetRotation(rotation);
        // With a local scale of 1, `LossyScale` shows what the new parent alone contributes along
        // the axes just set. For an old world scale of 6 under a parent scaled by 2, the local
        // scale becomes 6 * 1/2 = 3.
        SetLocalScale(Vector3(1));
        SetLocalScale(scale * Reciprocal(LossyScale()));
    }
    OnParentSet(keepWorldPose);
    World::Get().RefreshActive({&Owner()});
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw OutOfRangeError(fmt::format("\"{}\" has no child {}", Owner().Name(), index));
    }
    return *_children[index];
}

Ref<Transform> Transform::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto onwards = [&](Transform* next) -> Ref<Transform> {
        return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
    };
    if (step == ".") return onwards(this);
    if (step == "..") return onwards(_parent);
    for (Transform* child : _children) {
        if (child->Owner().Name() != step) continue;
        // Siblings may share a name: if the first "Frame" has no "Title", the search goes on with
        // the next "Frame".
        if (auto found = onwards(child)) return found;
    }
    return nullptr;
}

void Transform::Invalidate() {
    // A stale node has only stale descendants, so the walk can stop here. `UpdateWorld` keeps this
    // true by bringing the ancestors up to date first.
    if (_worldIsStale) return;
    _worldIsStale = true;
    for (Transform* child : _children) {
        child->Invalidate();
    }
}

void Transform::UpdateWorld() const {
    _localToWorld = Trs(_localPosition, _localRotation, _localScale);
    _rotation = _localRotation;
    if (_parent) {
        _localToWorld = _parent->LocalToWorld() * _localToWorld;
        // The parent's `_rotation` can be read directly because `LocalToWorld` has just refreshed
        // it.
        _rotation = _parent->_rotation * _rotation;
    }
    _worldIsStale = false;
    _inverseIsStale = true;
}

std::vector<Transform*>& Transform::Siblings() const {
    return _parent ? _parent->_children : World::Get().Roots();
}

ENGINE_REFLECT(Transform) {
    type.Base<Component>()
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
}

}  // namespace Engine
