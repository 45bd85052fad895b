#pragma once

#include "engine/scene/Transform.h"

/// A camera that always follows the mouse, unless left Alt is held to free the cursor. It flies on W, A, S, D, Space
/// and left Control, and faster with left Shift or the right button.
class CameraControl final : public Engine::Component {
public:
    float _move_speed = 0.3f;    ///< Units a frame, whatever its length.
    float _move_plus_speed = 2;  ///< The factor for faster.
    float _rota_speed = 0.5f;    ///< Degrees to a unit of a mouse axis.
    bool _rotateCC = true;       ///< Whether the mouse turns it in the next frame.

private:
    void Start() override;
    void Update() override;
};

/// A camera that glides after the mouse and W, A, S, D, E and Q while the right button is held, and stands still
/// otherwise. Left Shift makes it faster, and Escape lets go.
class RuntimeFreeCamera final : public Engine::Component {
public:
    float moveSpeed = 5;  ///< Units a second.
    float fastMoveMultiplier = 3;
    float mouseSensitivity = 2;  ///< Degrees to a unit of a mouse axis.
    float upDownSpeed = 5;       ///< Not read.
    float positionSmoothTime = 0.08f;
    float rotationSmoothTime = 0.08f;

private:
    void Start() override;
    void Update() override;

    void SetSteering(bool steering);
    void Turn();
    void Move();

    float targetYaw = 0;
    float targetPitch = 0;
    Engine::Vector3 targetPosition;
    bool isActive = false;
    bool skipMouseFrame = false;
};
