#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Stands for a sequence that is being played. Dropping it changes nothing.
class TweenHandle {
public:
    explicit TweenHandle(std::weak_ptr<Event<>> disposed) : _disposed(std::move(disposed)) {}

    /// Called when the sequence has ended or its object has gone; at once if that has happened already.
    void OnDispose(Delegate<void()> callback) const;

private:
    std::weak_ptr<Event<>> _disposed;
};

/// Steps that run one after another, linearly, for as long as the watched object exists. Durations are seconds of game
/// time. Main thread only.
class TweenSequence {
public:
    /// Applies a progress from 0 to 1.
    using Motion = std::function<void(float)>;

    struct Step {
        float Duration;
        std::function<Motion()> Begin;
    };

    explicit TweenSequence(Ref<SceneObject> watched) : _watched(watched) {}

    TweenSequence& Float(float duration, float from, float to, Delegate<void(float)> write);

    /// Moves the watched object from wherever it then is.
    TweenSequence& MoveToLocal(float duration, Vector3 position);

    /// Swings the watched object `frequency` times about its local position, and ends there. The swing starts at
    /// `strength` on each axis, and dies away as the share of the time left, to the power of `damping`.
    TweenSequence& ShakeLocal(float duration, Vector3 strength, int frequency, float damping);

    /// Begins the first step, which the module's next update moves on.
    TweenHandle Play() const;

private:
    Ref<SceneObject> _watched;
    std::vector<Step> _steps;
};

/// Runs the sequences. Nothing advances it by itself. Main thread only.
namespace Tween {

/// Comes before the first sequence is played; a second call does nothing.
void Initialize();

/// Advances all by the time of this frame; a second call in a frame does nothing. An exception out of a step is
/// logged, and ends its sequence.
void Update();

}  // namespace Tween

}  // namespace Engine
