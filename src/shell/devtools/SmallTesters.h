#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Transform.h"

/// The settings of the prize-wheel test. It does nothing with them itself.
class PanController final : public Engine::Component {
public:
    float _runTime = 0;  ///< Seconds the wheel has turned.
    int32_t _realIndex = 0;
    float _realAngle = 0;  ///< Degrees.
    float _degree = 0;     ///< Degrees.
    bool _isStart = false;
    float RotateTime = 5;  ///< Seconds.
    int32_t RotateRound = 10;
    int32_t ResultNumber = 2;
    int32_t SplitCount = 8;
    Engine::Ref<Engine::Transform> RotateObject;
    Engine::AnimationCurve Curve{{{.Time = 0, .Value = 0, .OutTangent = 1}, {.Time = 1, .Value = 1, .InTangent = 1}}};
};

/// Turns its object about the Y axis of its parent.
class AutoRotate final : public Engine::Component {
public:
    float rotateSpeed = 0;  ///< Degrees a second.

private:
    void Update() override;
};

/// Tells the audio middleware, every frame, where its object is and which way it faces.
class SoundOrientationController final : public Engine::Component {
    void Update() override;
};

/// Aims a muzzle at a target in the XY plane, and stretches the beam to reach it.
class LaserTest final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> LaserPoint;  ///< The muzzle, which fires along its +Y.
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Ref<Engine::SceneObject> LaserObject;  ///< The beam: below the muzzle, and one unit long.

private:
    void Update() override;
};
