#pragma once

#include "engine/scene/Transform.h"
#include "shell/action/GAction.h"

namespace Fish {

/// The base of the actions that move, turn or scale their target. They are eased, and rest once it is gone.
class GActionTransform : public GActionInterval {
public:
    using GActionInterval::GActionInterval;

    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

protected:
    using Vector3 = Engine::Vector3;

    Engine::Ref<Engine::Transform> trans;

private:
    /// The eased progress may lie beyond 0 and 1.
    virtual void Apply(float progress) = 0;
};

/// Keeps what others do to the position meanwhile, so several moves on one target add up.
class GActionMoveBy : public GActionTransform {
public:
    GActionMoveBy(float duration, Vector3 deltaPosition, bool worldPosition)
        : GActionTransform(duration), deltaPosition(deltaPosition), worldPosition(worldPosition) {}

    Ptr Clone() const override { return std::make_shared<GActionMoveBy>(duration, deltaPosition, worldPosition); }
    void StartWithTarget(const Target& go) override;

protected:
    GActionMoveBy() = default;

    Vector3 Position() const { return worldPosition ? trans->Position() : trans->LocalPosition(); }
    void SetPosition(Vector3 position);

    Vector3 deltaPosition;
    Vector3 startPosition;
    Vector3 previousPosition;
    bool worldPosition = false;

private:
    void Apply(float progress) override;
};

/// Ends exactly at its goal, whatever else has moved the target.
class GActionMoveTo final : public GActionMoveBy {
public:
    GActionMoveTo(float duration, Vector3 endPosition, bool worldPosition)
        : GActionMoveBy(duration, {}, worldPosition), endPosition(endPosition) {}

    Ptr Clone() const override { return MoveTo(duration, endPosition, worldPosition); }
    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

private:
    Vector3 endPosition;
};

/// Takes the local position along a cubic curve from `p0` to `p3`, wherever the target was.
class GActionBezierTo final : public GActionTransform {
public:
    GActionBezierTo(float duration, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
        : GActionTransform(duration), startPosition(p0), control1(p1), control2(p2), endPosition(p3) {}

    /// A `t` beyond 0 and 1 carries the curve on past its ends.
    static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

    Ptr Clone() const override { return BezierTo(duration, startPosition, control1, control2, endPosition); }

private:
    void Apply(float progress) override;

    Vector3 startPosition, control1, control2, endPosition;
};

/// Turns about Z, and sets the other two angles to 0.
class GActionRotateBy : public GActionTransform {
public:
    GActionRotateBy(float duration, float deltaAngle) : GActionTransform(duration), deltaAngle(deltaAngle) {}

    Ptr Clone() const override { return RotateBy(duration, deltaAngle); }
    void StartWithTarget(const Target& go) override;

protected:
    float startAngle = 0;
    float deltaAngle;

private:
    void Apply(float progress) override;
};

/// The same up to an angle, the short way round.
class GActionRotateTo final : public GActionRotateBy {
public:
    GActionRotateTo(float duration, float destAngle) : GActionRotateBy(duration, 0), endAngle(destAngle) {}

    Ptr Clone() const override { return RotateTo(duration, endAngle); }
    void StartWithTarget(const Target& go) override;

private:
    float endAngle;
};

/// All axes that turn start from one angle, that of the first of them. The others are set to 0.
class GActionRotateBy3d final : public GActionTransform {
public:
    GActionRotateBy3d(float duration, float deltaAngleX, float deltaAngleY, float deltaAngleZ)
        : GActionTransform(duration), deltaAngleX(deltaAngleX), deltaAngleY(deltaAngleY), deltaAngleZ(deltaAngleZ) {}

    Ptr Clone() const override { return RotateBy3d(duration, deltaAngleX, deltaAngleY, deltaAngleZ); }
    void StartWithTarget(const Target& go) override;

private:
    void Apply(float progress) override;

    float startAngle = 0;
    float deltaAngleX, deltaAngleY, deltaAngleZ;
};

class GActionScaleTo : public GActionTransform {
public:
    GActionScaleTo(float duration, float sx, float sy, float sz)
        : GActionTransform(duration), endScaleX(sx), endScaleY(sy), endScaleZ(sz) {}

    Ptr Clone() const override { return ScaleTo(duration, endScaleX, endScaleY, endScaleZ); }
    void StartWithTarget(const Target& go) override;

protected:
    GActionScaleTo() = default;

    Vector3 StartScale() const { return {startScaleX, startScaleY, startScaleZ}; }
    Vector3 EndScale() const { return {endScaleX, endScaleY, endScaleZ}; }
    void AimAt(Vector3 scale);

    float startScaleX = 0, startScaleY = 0, startScaleZ = 0;
    float endScaleX = 0, endScaleY = 0, endScaleZ = 0;
    float deltaX = 0, deltaY = 0, deltaZ = 0;

private:
    void Apply(float progress) override;
};

/// Its end scales are factors of the scale at the start.
class GActionScaleBy final : public GActionScaleTo {
public:
    GActionScaleBy(float duration, float sx, float sy, float sz) : GActionScaleTo(duration, sx, sy, sz) {}

    Ptr Clone() const override { return ScaleBy(duration, endScaleX, endScaleY, endScaleZ); }
    void StartWithTarget(const Target& go) override;
};

}  // namespace Fish
