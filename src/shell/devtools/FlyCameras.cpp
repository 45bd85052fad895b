/*
 * Moves a camera by mouse and keyboard in two ways. CameraControl writes the pose directly from
 * each frame's input. RuntimeFreeCamera gathers the input in a target yaw, pitch and position, and
 * lets the pose approach them by a share of the remaining way each frame. Its targets start from
 * the pose found in Start, and they change only while steering is on.
 */
#include "shell/devtools/FlyCameras.h"

#include <utility>

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"

using namespace Engine;

namespace {

constexpr float SteepestPitch = 89;

Vector2 MouseAxes() {
    return {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
}

/// Where the held keys lead, along the camera's own axes: -1, 0 or 1 on each.
Vector3 HeldDirection(KeyCode up, KeyCode down) {
    // Two opposite keys held together cancel out to 0.
    const auto axis = [](KeyCode more, KeyCode less) { return Input::GetKey(more) - Input::GetKey(less); };
    return {axis(KeyCode::D, KeyCode::A), axis(up, down), axis(KeyCode::W, KeyCode::S)};
}

/// The share of the remaining way that this frame covers.
float Smoothing(float smoothTime) {
    // The share follows an exponential, so the glide does not depend on the frame rate. With a
    // smoothing time of 0.08, a frame of 0.016 s covers 1 - exp(-0.2), about 18% of the way, and
    // two frames of 0.008 s cover the same together.
    return Clamp01(1 - std::exp(-Time::DeltaTime() / smoothTime));
}

}  // namespace

void CameraControl::Start() {
    Cursor::SetVisible(false);
}

void CameraControl::Update() {
    Transform& pose = GetTransform();
    // The flag still holds the answer of the frame before, so the frame in which Alt goes down
    // turns the camera once more. Roll is set to 0 with each turn.
    if (_rotateCC) {
        const Vector2 turn = MouseAxes() * _rota_speed;
        const Vector3 angles = pose.EulerAngles();
        pose.SetEulerAngles({angles.x - turn.y, angles.y + turn.x, 0});
    }

    _rotateCC = !Input::GetKey(KeyCode::LeftAlt);
    Cursor::SetVisible(!_rotateCC);
    Cursor::SetLockMode(_rotateCC ? CursorLockMode::Confined : CursorLockMode::None);

    const bool isFast = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::MouseRight);
    const float speed = _move_speed * (isFast ? _move_plus_speed : 1);
    // The direction is not normalized: with a speed of 0.3, W alone covers 0.3 units, and W with D
    // about 0.42.
    pose.SetPosition(pose.Position() +
                     pose.TransformDirection(HeldDirection(KeyCode::Space, KeyCode::LeftControl)) * speed);
}

void RuntimeFreeCamera::Start() {
    const Vector3 angles = GetTransform().EulerAngles();
    targetYaw = angles.y;
    // An angle of 350 becomes -10, which Turn can clamp as it is.
    targetPitch = std::remainder(angles.x, 360.0f);  // A look upwards reads as nearly 360, far beyond the limit.
    targetPosition = GetTransform().Position();
}

void RuntimeFreeCamera::Update() {
    if (Input::GetKeyDown(KeyCode::MouseRight)) SetSteering(true);
    if (Input::GetKeyUp(KeyCode::MouseRight)) SetSteering(false);
    if (!isActive) return;
    Turn();
    Move();
    // Escape is read after the movement, so this frame still counts. Steering then stays off until
    // the right button is pressed anew, even if it is still held.
    if (Input::GetKeyDown(KeyCode::Escape)) SetSteering(false);
}

void RuntimeFreeCamera::SetSteering(bool steering) {
    isActive = skipMouseFrame = steering;
    Cursor::SetLockMode(steering ? CursorLockMode::Locked : CursorLockMode::None);
    Cursor::SetVisible(!steering);
}

void RuntimeFreeCamera::Turn() {
    // The first frame of steering drops whatever the mouse axes report, and the exchange clears
    // the flag for the next.
    const Vector2 turn = std::exchange(skipMouseFrame, false) ? Vector2(0) : MouseAxes() * mouseSensitivity;
    targetYaw += turn.x;
    targetPitch = std::clamp(targetPitch - turn.y, -SteepestPitch, SteepestPitch);
    const Quaternion targetRotation = FromEuler({targetPitch, targetYaw, 0});
    GetTransform().SetRotation(glm::slerp(GetTransform().Rotation(), targetRotation, Smoothing(rotationSmoothTime)));
}

void RuntimeFreeCamera::Move() {
    Transform& pose = GetTransform();
    const float speed = moveSpeed * (Input::GetKey(KeyCode::LeftShift) ? fastMoveMultiplier : 1);
    // Turn has already run, so the keys lead along this frame's rotation. Normalizing keeps
    // diagonal flight as fast as straight flight.
    const Vector3 direction = Normalized(pose.TransformDirection(HeldDirection(KeyCode::E, KeyCode::Q)));
    targetPosition += direction * speed * Time::DeltaTime();
    pose.SetPosition(Lerp(pose.Position(), targetPosition, Smoothing(positionSmoothTime)));
}

ENGINE_REFLECT(CameraControl) {
    type.Base<Component>()
        .Field("_move_speed", &CameraControl::_move_speed)
        .Field("_move_plus_speed", &CameraControl::_move_plus_speed)
        .Field("_rota_speed", &CameraControl::_rota_speed)
        .Field("_rotateCC", &CameraControl::_rotateCC);
}

ENGINE_REFLECT(RuntimeFreeCamera) {
    using Self = RuntimeFreeCamera;
    type.Base<Component>()
        .Field("moveSpeed", &Self::moveSpeed)
        .Field("fastMoveMultiplier", &Self::fastMoveMultiplier)
        .Field("mouseSensitivity", &Self::mouseSensitivity)
        .Field("upDownSpeed", &Self::upDownSpeed)
        .Field("positionSmoothTime", &Self::positionSmoothTime)
        .Field("rotationSmoothTime", &Self::rotationSmoothTime);
}
