#pragma once

#include <cstdint>

/// The one clock, in seconds. It moves only when a frame is stepped, so tests move it by hand. Main thread only, but
/// for `RealTime` and `FrameCount`, which any thread may read as of the frame last begun.
namespace Engine::Time {

constexpr float FixedDeltaTime = 0.02f;

/// After a stall, game time moves on by no more than this in one frame.
constexpr float MaxDeltaTime = 1.0f / 3;

/// Time since start-up, whatever the time scale.
double RealTime();
float UnscaledDeltaTime();

/// Time since start-up, scaled.
double GameTime();
float DeltaTime();

/// `DeltaTime` averaged over the last few frames.
float SmoothDeltaTime();

/// Game seconds to a real second: 1 at first, 0 to pause.
float Scale();
void SetScale(float scale);

/// The number of the running frame; 0 before the first.
int64_t FrameCount();

/// Begins a frame that comes `realSeconds` after the last one.
void Advance(double realSeconds);

}  // namespace Engine::Time
