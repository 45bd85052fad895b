/*
 * Compares `EaseManager::Evaluate` with tabulated values for each curve, and then with exact
 * answers at the edges, where the plain formulas do not apply. The calls are pure computations on
 * type, time, duration and two shape values, so no scene, frame or fixture is involved.
 */
#include <gtest/gtest.h>

#include "shell/action/EaseManager.h"

using namespace Fish;
using enum EaseType;

namespace {

// Each curve is sampled at four moments besides both ends. The rows must stay in numeric order, as
// the loop also compares every type's number with its position in the table, starting with Linear
// at 0.
TEST(Ease, EveryCurveFollowsItsFormulaFromZeroToOne) {
    constexpr float Moments[] = {0.15f, 0.4f, 0.8f, 0.95f};
    // Worked out from the closed formulas in double precision, and listed in the order of the types' numbers.
    const struct {
        EaseType type;
        // One value for each entry of `Moments`, in the same order.
        double values[4];
    } curves[] = {
        {Linear, {0.150000, 0.400000, 0.800000, 0.950000}},
        {SineIn, {0.027630, 0.190983, 0.690983, 0.921541}},
        {SineOut, {0.233445, 0.587785, 0.951057, 0.996917}},
        {SineInOut, {0.054497, 0.345492, 0.904508, 0.993844}},
        {QuadIn, {0.022500, 0.160000, 0.640000, 0.902500}},
        {QuadOut, {0.277500, 0.640000, 0.960000, 0.997500}},
        {QuadInOut, {0.045000, 0.320000, 0.920000, 0.995000}},
        {CubicIn, {0.003375, 0.064000, 0.512000, 0.857375}},
        {CubicOut, {0.385875, 0.784000, 0.992000, 0.999875}},
        {CubicInOut, {0.013500, 0.256000, 0.968000, 0.999500}},
        {QuartIn, {0.000506, 0.025600, 0.409600, 0.814506}},
        {QuartOut, {0.477994, 0.870400, 0.998400, 0.999994}},
        {QuartInOut, {0.004050, 0.204800, 0.987200, 0.999950}},
        {QuintIn, {0.000076, 0.010240, 0.327680, 0.773781}},
        {QuintOut, {0.556295, 0.922240, 0.999680, 1.000000}},
        {QuintInOut, {0.001215, 0.163840, 0.994880, 0.999995}},
        {ExpoIn, {0.002762, 0.015625, 0.250000, 0.707107}},
        {ExpoOut, {0.646447, 0.937500, 0.996094, 0.998619}},
        {ExpoInOut, {0.003906, 0.125000, 0.992188, 0.999023}},
        {CircIn, {0.011314, 0.083485, 0.400000, 0.687750}},
        {CircOut, {0.526783, 0.800000, 0.979796, 0.998749}},
        {CircInOut, {0.023030, 0.200000, 0.958258, 0.997494}},
        {ElasticIn, {-0.001912, 0.015625, -0.423070, 1.196622}},
        {ElasticOut, {1.353553, 1.105767, 0.997296, 1.000956}},
        {ElasticInOut, {-0.005510, -0.058603, 1.013221, 0.999023}},
        {BackIn, {-0.029168, -0.099352, 0.294198, 0.780591}},
        {BackOut, {0.570284, 1.029028, 1.046451, 1.003916}},
        {BackInOut, {-0.068240, 0.089926, 1.092556, 1.011177}},
        {BounceIn, {0.054844, 0.227500, 0.697500, 0.981094}},
        {BounceOut, {0.170156, 0.910000, 0.940000, 0.984531}},
        {BounceInOut, {0.034687, 0.348750, 0.886250, 0.994062}},
    };
    for (int number = 0; const auto& [type, values] : curves) {
        EXPECT_EQ(static_cast<int>(type), number++);
        // The second duration shows that only the ratio of time to duration counts.
        for (const float duration : {1.0f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " over " << duration);
            // The fourth argument is the overshoot of the Back curves and the amplitude of the
            // Elastic ones. A period of 0 gives ElasticOut a period of 0.3 of the duration: at
            // 0.15 it is half a period in and reads 1 + 2^(-1.5) = 1.353553.
            const auto at = [&](float u) { return EaseManager::Evaluate(type, u * duration, duration, 1.70158f, 0); };
            EXPECT_NEAR(at(0), 0, 1e-6);
            EXPECT_NEAR(at(1), 1, 1e-6);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(at(Moments[i]), values[i], 1e-5) << Moments[i];
            }
        }
    }
}

// Custom and numbers outside the enum fall back to QuadOut, which at half time is 1 - 0.5 * 0.5 =
// 0.75. A duration of zero or less counts as finished and gives 1, even at time 0. The Expo ends
// need their own answers, since 2^(-10) at the start of ExpoIn is small but not 0.
TEST(Ease, HasExactAnswersForTheSpecialCases) {
    const struct {
        EaseType type;
        float time, duration, value;
    } cases[] = {
        {Custom, 0.5f, 1, 0.75f},
        {EaseType(-1), 0.5f, 1, 0.75f},
        {EaseType(99), 0.5f, 1, 0.75f},
        {BackIn, 0, 0, 1},
        {Linear, 3, -1, 1},
        {ExpoIn, 0, 3, 0},
        {ExpoOut, 3, 3, 1},
        {ExpoInOut, 3, 3, 1},
        {BounceOut, 3, 3, 1},
        {BounceIn, 0, 3, 0},
    };
    for (const auto& [type, time, duration, value] : cases) {
        // Plain equality is used on purpose, as an end value that is only close would leave an
        // eased property slightly off its goal.
        EXPECT_EQ(EaseManager::Evaluate(type, time, duration, 1, 0), value) << static_cast<int>(type);
    }
}

// The amplitude of 0.5 is raised to 1. Used as it is, it could give no more than 1 + 0.5 * 0.25 =
// 1.125. A quarter of the period 0.4 shifts the wave by 0.1, so at 0.2 the sine is taken at a
// quarter turn and is 1.
TEST(Ease, ASmallElasticAmplitudeCountsAsOneWithAQuarterPeriodOfPhase) {
    // Half a period in, the wave is at its crest: 1 + 2^(-10 * 0.2).
    EXPECT_NEAR(EaseManager::Evaluate(ElasticOut, 0.2f, 1, 0.5f, 0.4f), 1.25, 1e-5);
}

}  // namespace
