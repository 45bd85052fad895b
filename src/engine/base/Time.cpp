#include "engine/base/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

struct {
    std::atomic<double> realTime = 0;
    double gameTime = 0;
    float unscaledDelta = 0;
    float delta = 0;
    float smoothDelta = 0;
    float scale = 1;
    std::atomic<int64_t> frame = 0;
} now;

}  // namespace

double Time::RealTime() {
    return now.realTime;
}

float Time::UnscaledDeltaTime() {
    return now.unscaledDelta;
}

double Time::GameTime() {
    return now.gameTime;
}

float Time::DeltaTime() {
    return now.delta;
}

float Time::SmoothDeltaTime() {
    return now.smoothDelta;
}

float Time::Scale() {
    return now.scale;
}

void Time::SetScale(float scale) {
    if (!(scale >= 0 && scale <= 100)) throw ArgumentError("The time scale must lie between 0 and 100");
    now.scale = scale;
}

int64_t Time::FrameCount() {
    return now.frame;
}

void Time::Advance(double realSeconds) {
    const double gameSeconds = std::min<double>(realSeconds, MaxDeltaTime) * now.scale;
    now.realTime = now.realTime + realSeconds;
    now.gameTime += gameSeconds;
    now.unscaledDelta = static_cast<float>(realSeconds);
    now.delta = static_cast<float>(gameSeconds);
    now.smoothDelta = now.frame == 0 ? now.delta : std::lerp(now.smoothDelta, now.delta, 0.2f);
    ++now.frame;
}

}  // namespace Engine
