/*
 * Holds three small per-frame behaviours and the registration of their fields, together with those
 * of a component that is settings only. The behaviours share no state and can be used separately:
 * one spins its object, one passes its object's pose on to the sound middleware, and one turns and
 * stretches a laser beam. Each works afresh from the current transforms on every update.
 */
#include "shell/devtools/SmallTesters.h"

#include "engine/base/Time.h"
#include "engine/plugins/SoundMiddleware.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

// Y is the last of the Euler angles to be applied, so this adds to it and leaves the other two alone.
void AutoRotate::Update() {
    // The step scales with the frame time: 90 degrees a second over 0.02 s gives 1.8 degrees.
    const Quaternion turn = FromEuler({0, rotateSpeed * Time::DeltaTime(), 0});
    // The turn stands on the left, so it is about the parent's Y axis, not the object's own.
    // Normalizing keeps rounding errors from building up, as each frame multiplies onto the last
    // result.
    GetTransform().SetLocalRotation(glm::normalize(turn * GetTransform().LocalRotation()));
}

void SoundOrientationController::Update() {
    const Transform& pose = GetTransform();
    // The pose is the one at this moment; a move made later in the frame is reported with the next
    // update.
    SoundEmitter::SetObjectPosition(Owner(), pose.Position(), pose.Forward(), pose.Up());
}

void LaserTest::Update() {
    if (!LaserPoint || !Target || !LaserObject) return;
    Transform& muzzle = LaserPoint->GetTransform();
    Transform& beam = LaserObject->GetTransform();
    // Dropping Z keeps both the aim and the length in the XY plane, whatever the depth of the
    // target.
    const Vector2 way(Target->GetTransform().Position() - muzzle.Position());
    const float length = glm::length(way);

    // The beam inherits the muzzle's scale, so the length is divided by it: 6 units under a scale
    // of 2 need a local 3. At scale zero the beam keeps its old length.
    if (const float unit = muzzle.LossyScale().y; unit != 0) {
        beam.SetLocalScale({beam.LocalScale().x, length / unit, beam.LocalScale().z});
    }
    // Turning +Y by an angle about Z gives (-sin, cos), hence the swapped and negated arguments. A
    // target straight along +X gives atan2(-1, 0), or -90 degrees. With no distance there is no
    // direction, and the angle is 0.
    muzzle.SetEulerAngles({0, 0, length < 1e-15f ? 0 : glm::degrees(std::atan2(-way.x, way.y))});
}

ENGINE_REFLECT(PanController) {
    type.Base<Component>()
        .Field("_runTime", &PanController::_runTime)
        .Field("_realIndex", &PanController::_realIndex)
        .Field("_realAngle", &PanController::_realAngle)
        .Field("_degree", &PanController::_degree)
        .Field("_isStart", &PanController::_isStart)
        .Field("RotateTime", &PanController::RotateTime)
        .Field("RotateRound", &PanController::RotateRound)
        .Field("ResultNumber", &PanController::ResultNumber)
        .Field("SplitCount", &PanController::SplitCount)
        .Field("RotateObject", &PanController::RotateObject)
        .Field("Curve", &PanController::Curve);
}

ENGINE_REFLECT(AutoRotate) {
    type.Base<Component>().Field("rotateSpeed", &AutoRotate::rotateSpeed);
}

ENGINE_REFLECT(SoundOrientationController) {
    type.Base<Component>();
}

ENGINE_REFLECT(LaserTest) {
    type.Base<Component>()
        .Field("LaserPoint", &LaserTest::LaserPoint)
        .Field("Target", &LaserTest::Target)
        .Field("LaserObject", &LaserTest::LaserObject);
}
