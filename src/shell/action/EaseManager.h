#pragma once

#include <cstdint>
#include <numbers>

namespace Fish {

// clang-format off
enum class EaseType : int32_t {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    Custom,
};
// clang-format on

/// The easing curves. Each runs from 0 to 1 as `time` runs from 0 to `duration`. Any thread.
class EaseManager {
public:
    static constexpr float _PiOver2 = std::numbers::pi_v<float> / 2;
    static constexpr float _TwoPi = std::numbers::pi_v<float> * 2;

    class Bounce {
    public:
        static float EaseIn(float time, float duration);
        static float EaseOut(float time, float duration);
        static float EaseInOut(float time, float duration);
    };

    /// `overshootOrAmplitude` shapes the back and elastic curves, and `period` the elastic ones (0 for the usual one).
    /// Without a positive duration the answer is 1. `Custom`, and any unknown type, counts as `QuadOut`.
    static float Evaluate(EaseType easeType, float time, float duration, float overshootOrAmplitude, float period);
};

}  // namespace Fish
