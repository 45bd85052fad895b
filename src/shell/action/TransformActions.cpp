/*
 * Moves, turns and scales a transform over the length of an interval action. StartWithTarget takes
 * hold of the transform and notes what the action starts from, so it must come before Update. Its
 * overrides call the base first, because the lines after it read what the base has stored. Update
 * eases the time and hands it to the subclass's Apply, which writes the value for that progress.
 */
#include "shell/action/TransformActions.h"

using namespace Engine;

namespace Fish {

void GActionTransform::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    trans = go->GetTransform();
}

void GActionTransform::Update(float time) {
    if (target && trans) Apply(Eased(time));
}

void GActionMoveBy::StartWithTarget(const Target& go) {
    GActionTransform::StartWithTarget(go);
    startPosition = previousPosition = Position();
}

void GActionMoveBy::SetPosition(Vector3 position) {
    worldPosition ? trans->SetPosition(position) : trans->SetLocalPosition(position);
}

void GActionMoveBy::Apply(float progress) {
    // What others added since the last step moves the start along. With start 0 and delta 10,
    // progress 0.5 gives 5; if another action makes that 7, the start becomes 2, and progress 0.6
    // gives 8.
    startPosition += Position() - previousPosition;
    previousPosition = startPosition + deltaPosition * progress;
    SetPosition(previousPosition);
}

void GActionMoveTo::StartWithTarget(const Target& go) {
    GActionMoveBy::StartWithTarget(go);
    deltaPosition = endPosition - startPosition;
}

void GActionMoveTo::Update(float time) {
    GActionMoveBy::Update(time);
    // The start may have been shifted on the way, so progress 1 alone could land beside the goal.
    if (time == 1 && trans) SetPosition(endPosition);
}

Vector3 GActionBezierTo::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const Vector3 p01 = glm::mix(p0, p1, t);
    const Vector3 p12 = glm::mix(p1, p2, t);
    const Vector3 p23 = glm::mix(p2, p3, t);
    return glm::mix(glm::mix(p01, p12, t), glm::mix(p12, p23, t), t);
}

void GActionBezierTo::Apply(float progress) {
    trans->SetLocalPosition(Bezier(startPosition, control1, control2, endPosition, progress));
}

void GActionRotateBy::StartWithTarget(const Target& go) {
    GActionTransform::StartWithTarget(go);
    startAngle = trans->LocalEulerAngles().z;
}

void GActionRotateBy::Apply(float progress) {
    trans->SetLocalEulerAngles({0, 0, startAngle + progress * deltaAngle});
}

void GActionRotateTo::StartWithTarget(const Target& go) {
    GActionRotateBy::StartWithTarget(go);
    startAngle = std::fmod(startAngle, 360.0f);
    deltaAngle = endAngle - startAngle;
    // From 350 to 10 the difference is -340, which becomes 20: forward through 360 instead of
    // back.
    if (deltaAngle > 180) deltaAngle -= 360;
    if (deltaAngle < -180) deltaAngle += 360;
}

void GActionRotateBy3d::StartWithTarget(const Target& go) {
    GActionTransform::StartWithTarget(go);
    const Vector3 angles = trans->LocalEulerAngles();
    startAngle = deltaAngleX != 0 ? angles.x : deltaAngleY != 0 ? angles.y : angles.z;
}

void GActionRotateBy3d::Apply(float progress) {
    const auto angle = [&](float delta) { return delta == 0 ? 0 : startAngle + progress * delta; };
    trans->SetLocalEulerAngles({angle(deltaAngleX), angle(deltaAngleY), angle(deltaAngleZ)});
}

void GActionScaleTo::StartWithTarget(const Target& go) {
    GActionTransform::StartWithTarget(go);
    const Vector3 scale = trans->LocalScale();
    startScaleX = scale.x;
    startScaleY = scale.y;
    startScaleZ = scale.z;
    AimAt(EndScale());
}

void GActionScaleTo::AimAt(Vector3 scale) {
    deltaX = scale.x - startScaleX;
    deltaY = scale.y - startScaleY;
    deltaZ = scale.z - startScaleZ;
}

void GActionScaleTo::Apply(float progress) {
    trans->SetLocalScale(StartScale() + Vector3(deltaX, deltaY, deltaZ) * progress);
}

void GActionScaleBy::StartWithTarget(const Target& go) {
    GActionScaleTo::StartWithTarget(go);
    // The base has aimed at the factors themselves, so aim again: from scale 2 with factor 3 the
    // end is 6 and the delta 4.
    AimAt(StartScale() * EndScale());
}

}  // namespace Fish
