#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::ranges::stable_sort(_keys, {}, &Keyframe::Time);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    const auto to = std::ranges::upper_bound(_keys, time, {}, &Keyframe::Time);
    if (to == _keys.begin()) return to->Value;
    const Keyframe& from = to[-1];
    if (to == _keys.end()) return from.Value;

    const float span = to->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1 - t;
    return from.Value + (to->Value - from.Value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.OutTangent * rest - to->InTangent * t);
}

}  // namespace Engine
