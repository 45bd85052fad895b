#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;  ///< The slope on arriving, in value per unit of time.
    float OutTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// A curve through keys, cubic between them and level beyond the first and the last. Without keys it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

    /// Level at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return _keys; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
