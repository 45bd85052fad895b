#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Where an object is, and its place in the hierarchy. "Local" is relative to the parent; the rest is in the world.
/// World values are cached, so reading them at rest costs the same at any depth.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

    /// The scale along its own axes; only near the truth under a parent that is both turned and unevenly scaled.
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    Vector3 Forward() const { return Rotation() * Axis::Forward; }

    const Matrix4& LocalToWorld() const {
        if (_worldIsStale) UpdateWorld();
        return _localToWorld;
    }

    /// An axis that is scaled to nothing maps to 0.
    const Matrix4& WorldToLocal() const;

    Vector3 TransformPoint(Vector3 local) const { return MultiplyPoint(LocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return MultiplyPoint(WorldToLocal(), world); }

    /// Turns a direction without scaling it.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    Ref<Transform> Parent() const { return _parent; }
    Transform& Root();

    /// Becomes the last child of `parent`, or a root. Without `keepWorldPose` it keeps its local values instead.
    void SetParent(Ref<Transform> parent, bool keepWorldPose = true);

    /// Whether `ancestor` is this transform or one above it.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;

    /// A copy of the list, which stays good while the hierarchy changes.
    std::vector<Ref<Transform>> Children() const { return {_children.begin(), _children.end()}; }

    /// The list itself, for a loop that runs nobody's callbacks.
    const std::vector<Transform*>& ChildrenInPlace() const { return _children; }

    /// The descendant at a path of names such as "Frame/Title", active or not; null when there is none.
    /// "." stays and ".." goes up.
    Ref<Transform> Find(std::string_view path);

protected:
    /// Sets the local position without `OnLocalPositionSet`.
    void Place(Vector3 localPosition);

    virtual void OnLocalPositionSet() {}
    virtual void OnParentSet(bool /*keepWorldPose*/) {}

private:
    friend class SceneObject;
    friend class World;

    void Invalidate();
    void UpdateWorld() const;
    std::vector<Transform*>& Siblings() const;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4 _localToWorld;
    mutable Matrix4 _worldToLocal;
    mutable Quaternion _rotation;
    mutable bool _worldIsStale = true;  ///< When set, it is set on all descendants too.
    mutable bool _inverseIsStale = true;
};

}  // namespace Engine
