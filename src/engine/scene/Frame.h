#pragma once

#include "engine/base/Delegate.h"

namespace Engine {

/// The moments of a frame at which the other folders of the engine do their work, in order.
enum class FramePhase {
    Input,          ///< The input state and native messages have arrived; nothing has started or updated yet.
    Physics,        ///< After the fixed updates, once for each fixed step.
    Animation,      ///< Between the routines and the late updates.
    CanvasRebuild,  ///< After deferred destruction.
    Draw,
};

/// Runs the scene. Main thread only.
namespace Frame {

/// One frame, `realSeconds` after the last: input and native messages; starts; fixed steps; updates; routines, delayed
/// calls and completions from other threads; animation; late updates; deferred destruction; canvas rebuild; drawing.
void Step(double realSeconds);

/// Raised in every frame. An exception out of a listener is logged.
Event<>& Hook(FramePhase phase);

/// Tells the components when the app has been paused or resumed.
void SetPaused(bool paused);
bool IsPaused();

/// Ends the run: tells the components, destroys every object, joins every thread and saves the preferences.
void Shutdown();

}  // namespace Frame

}  // namespace Engine
