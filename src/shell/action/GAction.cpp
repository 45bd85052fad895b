/*
 * Builds the concrete actions behind the static factories and holds the clock that timed actions
 * share. Callers see only GAction pointers, so the concrete classes are needed here and not in the
 * base header. A timed action is started, which resets its clock, and then stepped once a frame;
 * Step turns the elapsed time into a progress and hands that to the virtual Update, where a
 * subclass does its work and may ask Eased for the bent progress.
 */
#include "shell/action/GAction.h"

#include <limits>

#include "shell/action/ColorActions.h"
#include "shell/action/CompositeActions.h"
#include "shell/action/InstantActions.h"
#include "shell/action/MaterialActions.h"
#include "shell/action/TransformActions.h"

using namespace Engine;

namespace Fish {

// Changes this action in place and returns it so that calls can be chained. shared_from_this
// throws on an action that no shared_ptr owns.
GAction::Ptr GAction::Ease(EaseType easeType) {
    ease = easeType;
    return shared_from_this();
}

GAction::Ptr GAction::Show() {
    return std::make_shared<GActionShow>();
}

GAction::Ptr GAction::Hide() {
    return std::make_shared<GActionHide>();
}

GAction::Ptr GAction::RemoveSelf() {
    return std::make_shared<GActionRemoveSelf>();
}

GAction::Ptr GAction::FlipX() {
    return std::make_shared<GActionFlipX>();
}

GAction::Ptr GAction::FlipY() {
    return std::make_shared<GActionFlipY>();
}

GAction::Ptr GAction::CallFunc(CallBack cb) {
    return std::make_shared<GActionCallFunc>(std::move(cb));
}

GAction::Ptr GAction::DelayTime(float interval) {
    return std::make_shared<GActionDelayTime>(interval);
}

GAction::Ptr GAction::MoveBy(float duration, Vector2 deltaPosition, bool worldPosition) {
    return std::make_shared<GActionMoveBy>(duration, Vector3(deltaPosition, 0), worldPosition);
}

GAction::Ptr GAction::MoveTo(float duration, Vector3 endPosition, bool worldPosition) {
    return std::make_shared<GActionMoveTo>(duration, endPosition, worldPosition);
}

GAction::Ptr GAction::BezierTo(float duration, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return std::make_shared<GActionBezierTo>(duration, p0, p1, p2, p3);
}

GAction::Ptr GAction::RotateBy(float duration, float deltaAngle) {
    return std::make_shared<GActionRotateBy>(duration, deltaAngle);
}

GAction::Ptr GAction::RotateTo(float duration, float destAngle) {
    return std::make_shared<GActionRotateTo>(duration, destAngle);
}

GAction::Ptr GAction::RotateBy3d(float duration, float deltaAngleX, float deltaAngleY, float deltaAngleZ) {
    return std::make_shared<GActionRotateBy3d>(duration, deltaAngleX, deltaAngleY, deltaAngleZ);
}

GAction::Ptr GAction::ScaleTo(float duration, float sx, float sy, float sz) {
    return std::make_shared<GActionScaleTo>(duration, sx, sy, sz);
}

GAction::Ptr GAction::ScaleBy(float duration, float sx, float sy, float sz) {
    return std::make_shared<GActionScaleBy>(duration, sx, sy, sz);
}

GAction::Ptr GAction::FadeTo(float duration, float alpha) {
    return std::make_shared<GActionFadeTo>(duration, alpha);
}

GAction::Ptr GAction::CanvasGroupAlphaFadeTo(float duration, float alpha) {
    return std::make_shared<GActionCanvasGroupAlphaFadeTo>(duration, alpha);
}

GAction::Ptr GAction::TintTo(float duration, float r, float g, float b) {
    return std::make_shared<GActionTintTo>(duration, r, g, b);
}

GAction::Ptr GAction::BlendTo(float duration, float a) {
    return std::make_shared<GActionBlendTo>(duration, a);
}

GAction::Ptr GAction::Flash() {
    return std::make_shared<GActionFlash>();
}

GAction::Ptr GAction::Sequence(const std::vector<Ptr>& arr) {
    return GActionSequence::Create(arr);
}

GAction::Ptr GAction::Spawn(const std::vector<Ptr>& arr) {
    return GActionSpawn::Create(arr);
}

GAction::Ptr GAction::Repeat(Ptr act, uint32_t times) {
    return std::make_shared<GActionRepeat>(std::move(act), times);
}

GAction::Ptr GAction::RepeatForever(const Ptr& act) {
    // The cast yields null for an instant action as well as for a null one, so the constructor has
    // a single case to refuse.
    return std::make_shared<GActionRepeatForever>(std::dynamic_pointer_cast<GActionInterval>(act));
}

void GActionInterval::InitWithDuration(float d) {
    // Even such an action takes two steps: the first leaves elapsed at 0, which is still below the
    // duration, and the next one with any time in it finishes.
    duration = d == 0 ? std::numeric_limits<float>::epsilon() : d;
}

void GActionInterval::StartWithTarget(const Target& go) {
    GAction::StartWithTarget(go);
    // Resetting both fields lets the same action be started again after it has run.
    elapsed = 0;
    firstTick = true;
}

void GActionInterval::Step(float dt) {
    // With a duration of 1 and frames of 0.4, elapsed goes 0, 0.4, 0.8, 1.2 and the progress 0,
    // 0.4, 0.8, 1. The clamp makes the last update land on exactly 1, while IsDone compares the
    // unclamped time.
    elapsed = firstTick ? 0 : elapsed + dt;
    firstTick = false;
    Update(Clamp01(elapsed / duration));
}

float GActionInterval::Eased(float time) const {
    constexpr float Overshoot = 1.70158f;
    // Progress is already a fraction, hence the duration of 1. The overshoot also serves as the
    // elastic amplitude, and the period of 0 selects the usual one. Back and elastic results can
    // leave the range 0 to 1.
    return EaseManager::Evaluate(ease, time, 1, Overshoot, 0);
}

}  // namespace Fish
