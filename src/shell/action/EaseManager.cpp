/*
 * Maps the progress of an action to an eased progress, one formula per curve. Evaluate divides
 * time by duration and picks the curve. The plain families are written once, as their "in" shape
 * on 0 to 1, and Out and InOut derive the other shapes by mirroring and halving. Elastic and
 * bounce have code of their own. Nothing is stored between calls, and time is not clamped here, so
 * callers keep it between 0 and the duration.
 */
#include "shell/action/EaseManager.h"

#include <cmath>

namespace Fish {
namespace {

template <int Exponent>
float Power(float u) {
    float product = u;
    for (int i = 1; i < Exponent; ++i) {
        product *= u;
    }
    return product;
}

// The power alone would give 2^-10, about 0.001, at progress 0, so that end is set by hand to let
// the curve start at exactly 0.
float Expo(float u) {
    return u == 0 ? 0 : std::exp2(10 * (u - 1));
}

float Circ(float u) {
    return 1 - std::sqrt(1 - u * u);
}

// With an overshoot of 1.70158 the bracket is negative until u reaches about 0.63, so the curve
// first dips below 0 and then climbs to 1.
auto Back(float overshoot) {
    return [=](float u) { return u * u * ((overshoot + 1) * u - overshoot); };
}

/// The "in" curve, turned about the middle of its graph.
float Out(auto in, float u) {
    return 1 - in(1 - u);
}

// Squeezes the "in" curve into the first half and its mirror image into the second. With Power<2>,
// 0.25 gives 0.125 and 0.75 gives 0.875.
float InOut(auto in, float u) {
    return u < 0.5f ? in(2 * u) / 2 : 1 - in(2 - 2 * u) / 2;
}

/// A sine wave that swells up to the moment 0 and dies away after it.
class Elastic {
public:
    // An amplitude below 1 is raised to 1, as asin(1 / amplitude) has no answer there. The phase
    // makes Wave(0) equal -1, so Swell ends at 1 and DieAway begins at -1. It is computed from
    // _period, which must therefore stay declared before _phase.
    Elastic(float duration, float amplitude, float period, float usualPeriod)
        : _duration(duration),
          _amplitude(amplitude < 1 ? 1 : amplitude),
          _period(period == 0 ? usualPeriod * duration : period),
          _phase(amplitude < 1 ? _period / 4 : _period / EaseManager::_TwoPi * std::asin(1 / amplitude)) {}

    float Swell(float u) const { return -std::exp2(10 * u) * Wave(u); }
    float DieAway(float u) const { return std::exp2(-10 * u) * Wave(u); }

private:
    float Wave(float u) const {
        return _amplitude * std::sin((u * _duration - _phase) * EaseManager::_TwoPi / _period);
    }

    float _duration, _amplitude, _period, _phase;
};

float EvaluateElastic(EaseType type, float u, float duration, float amplitude, float period) {
    // At its far end the envelope is still 2^-10 rather than 0, so both ends are answered exactly
    // here.
    if (u == 0 || u == 1) return u;
    const Elastic elastic(duration, amplitude, period, type == EaseType::ElasticInOut ? 0.45f : 0.3f);
    if (type == EaseType::ElasticIn) return elastic.Swell(u - 1);
    if (type == EaseType::ElasticOut) return elastic.DieAway(u) + 1;
    return u < 0.5f ? elastic.Swell(2 * u - 1) / 2 : elastic.DieAway(2 * u - 1) / 2 + 1;
}

}  // namespace

float EaseManager::Bounce::EaseIn(float time, float duration) {
    return 1 - EaseOut(duration - time, duration);
}

float EaseManager::Bounce::EaseOut(float time, float duration) {
    const float u = time / duration;
    // Each arc is a parabola that touches `lowest` at `middle` and meets its neighbour at height
    // 1. At u = 1 / 2.75, for instance, the second arc gives 0.25 + 0.75.
    const auto arc = [u](float middle, float lowest) { return 7.5625f * Power<2>(u - middle / 2.75f) + lowest; };
    if (u < 1 / 2.75f) return arc(0, 0);
    if (u < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (u < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float EaseManager::Bounce::EaseInOut(float time, float duration) {
    if (time < duration / 2) return EaseIn(2 * time, duration) / 2;
    return EaseOut(2 * time - duration, duration) / 2 + 0.5f;
}

float EaseManager::Evaluate(EaseType easeType, float time, float duration, float overshootOrAmplitude, float period) {
    if (duration <= 0) return 1;
    const float u = time / duration;
    switch (easeType) {
        using enum EaseType;
        case Linear: return u;
        case SineIn: return 1 - std::cos(u * _PiOver2);
        case SineOut: return std::sin(u * _PiOver2);
        case SineInOut: return (1 - std::cos(u * std::numbers::pi_v<float>)) / 2;
        case QuadIn: return Power<2>(u);
        case QuadInOut: return InOut(Power<2>, u);
        case CubicIn: return Power<3>(u);
        case CubicOut: return Out(Power<3>, u);
        case CubicInOut: return InOut(Power<3>, u);
        case QuartIn: return Power<4>(u);
        case QuartOut: return Out(Power<4>, u);
        case QuartInOut: return InOut(Power<4>, u);
        case QuintIn: return Power<5>(u);
        case QuintOut: return Out(Power<5>, u);
        case QuintInOut: return InOut(Power<5>, u);
        case ExpoIn: return Expo(u);
        case ExpoOut: return Out(Expo, u);
        case ExpoInOut: return InOut(Expo, u);
        case CircIn: return Circ(u);
        case CircOut: return Out(Circ, u);
        case CircInOut: return InOut(Circ, u);
        case ElasticIn:
        case ElasticOut:
        case ElasticInOut: return EvaluateElastic(easeType, u, duration, overshootOrAmplitude, period);
        case BackIn: return Back(overshootOrAmplitude)(u);
        case BackOut: return Out(Back(overshootOrAmplitude), u);
        case BackInOut: return InOut(Back(overshootOrAmplitude * 1.525f), u);
        case BounceIn: return Bounce::EaseIn(time, duration);
        case BounceOut: return Bounce::EaseOut(time, duration);
        case BounceInOut: return Bounce::EaseInOut(time, duration);
        // This is 1 - (1 - u)^2 multiplied out, so 0.5 gives 0.75.
        case QuadOut:
        default: return -u * (u - 2);
    }
}

}  // namespace Fish
