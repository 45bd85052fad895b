#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

/// Stands in for an audio middleware: it keeps what it is told, and makes no sound. Main thread only.
namespace Engine {

/// One of the middleware's events, which plays on its object from the start.
class SoundEvent final : public Component {
public:
    std::string EventName;

    void Play() { _isPlaying = true; }

    /// Ends it, after fading out for that much game time.
    void Stop(int transitionMilliseconds);
    bool IsPlaying() const;

private:
    void Start() override { Play(); }

    bool _isPlaying = false;
    double _fadeEnd = 0;
};

/// Where the middleware takes the sounds of its object to come from, in world space.
class SoundEmitter final : public Component {
public:
    Vector3 Position;
    Vector3 Forward = Axis::Forward;
    Vector3 Up = Axis::Up;

    /// Makes the object an emitter if it is none yet.
    static void SetObjectPosition(SceneObject& object, Vector3 position, Vector3 forward, Vector3 up);
};

}  // namespace Engine
