#pragma once

#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "shell/action/EaseManager.h"

namespace Fish {

/// Something that happens to a scene object, at once or over time. Make one with a factory and hand it to
/// `GameObjectExtension::RunAction`. It runs on one target at a time, and is always owned by a `shared_ptr`.
/// Times are seconds, angles degrees. Main thread only.
class GAction : public std::enable_shared_from_this<GAction> {
public:
    using Ptr = std::shared_ptr<GAction>;
    using Target = Engine::Ref<Engine::SceneObject>;
    using CallBack = Engine::Delegate<void()>;

    bool markDelete = false;  ///< Set by the manager's stop operations, for good: to go again, run a clone.
    float duration = 0;
    Target target;
    EaseType ease = EaseType::Linear;

    virtual ~GAction() = default;

    /// An unstarted copy, without the ease.
    virtual Ptr Clone() const { return nullptr; }
    virtual bool IsDone() const { return true; }
    virtual void StartWithTarget(const Target& go) { target = go; }

    /// Moves on by the time of one frame.
    virtual void Step(float /*dt*/) {}
    virtual void Stop() { target = nullptr; }

    /// Applies a progress from 0 to 1.
    virtual void Update(float /*time*/) {}

    /// Answers with the action itself. Tints, blends, flashes and composites take no notice of their ease.
    virtual Ptr Ease(EaseType easeType);

    static Ptr Show();
    static Ptr Hide();
    static Ptr RemoveSelf();
    static Ptr FlipX();
    static Ptr FlipY();
    static Ptr CallFunc(CallBack cb);

    static Ptr DelayTime(float interval);
    static Ptr MoveBy(float duration, Engine::Vector2 deltaPosition, bool worldPosition);
    static Ptr MoveTo(float duration, Engine::Vector3 endPosition, bool worldPosition);
    static Ptr BezierTo(float duration, Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
    static Ptr RotateBy(float duration, float deltaAngle);
    static Ptr RotateTo(float duration, float destAngle);
    static Ptr RotateBy3d(float duration, float deltaAngleX, float deltaAngleY, float deltaAngleZ);
    static Ptr ScaleTo(float duration, float sx, float sy, float sz);
    static Ptr ScaleBy(float duration, float sx, float sy, float sz);

    static Ptr FadeTo(float duration, float alpha);
    static Ptr CanvasGroupAlphaFadeTo(float duration, float alpha);
    static Ptr TintTo(float duration, float r, float g, float b);
    static Ptr BlendTo(float duration, float a);
    static Ptr Flash();

    /// An empty list, a null action, or an instant action for `RepeatForever`, is an `ArgumentError`.
    static Ptr Sequence(const std::vector<Ptr>& arr);
    static Ptr Spawn(const std::vector<Ptr>& arr);
    static Ptr Repeat(Ptr act, uint32_t times);
    static Ptr RepeatForever(const Ptr& act);
};

/// Runs on its first step, and is then done.
class GActionInstant : public GAction {
public:
    void Step(float /*dt*/) override { Update(1); }
};

/// Runs for its duration. The first step after a start applies progress 0, whatever its time.
class GActionInterval : public GAction {
public:
    float elapsed = 0;
    bool firstTick = true;

    GActionInterval() = default;
    explicit GActionInterval(float d) { InitWithDuration(d); }

    /// Stores 2^-23 in place of 0, so that progress never divides by zero.
    void InitWithDuration(float d);

    bool IsDone() const override { return elapsed >= duration; }
    void StartWithTarget(const Target& go) override;
    void Step(float dt) override;

protected:
    /// The progress after the action's ease.
    float Eased(float time) const;
};

class GActionDelayTime final : public GActionInterval {
public:
    explicit GActionDelayTime(float interval) : GActionInterval(interval) {}

    Ptr Clone() const override { return DelayTime(duration); }
};

}  // namespace Fish
