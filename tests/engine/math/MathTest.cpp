/*
 * Checks rotations, curves, gradients and random integers against values worked out by hand.
 * Results of floating-point arithmetic are mostly compared with a tolerance.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "support/Matchers.h"

using namespace Engine;
using Support::IsNear;

TEST(Rotations, ApplyEulerAnglesAboutZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * Axis::Forward, IsNear(Axis::Right));
    EXPECT_THAT(FromEuler({90, 0, 0}) * Axis::Forward, IsNear(-Axis::Up));
    EXPECT_THAT(FromEuler({0, 0, 90}) * Axis::Right, IsNear(Axis::Up));
    // Right turns to Up about z, Up to Forward about x, and Forward to Right about y; another
    // order would end elsewhere.
    EXPECT_THAT(FromEuler({90, 90, 90}) * Axis::Right, IsNear(Axis::Right));
}

TEST(Rotations, ReadBackAsEulerAnglesFrom0To360) {
    // At a pitch of 90 degrees, y and z turn about the same line, so just their difference
    // survives: 40 and 10 read back as 30 and 0.
    const struct {
        Vector3 set, read;
    } cases[] = {{{10, 20, 30}, {10, 20, 30}}, {{-10, -90, 200}, {350, 270, 200}}, {{90, 40, 10}, {90, 30, 0}}};
    for (const auto& [set, read] : cases) {
        EXPECT_THAT(ToEuler(FromEuler(set)), IsNear(read, 0.01f));
    }
}

TEST(Rotations, LookAlongAnyDirectionEvenStraightUp) {
    for (const Vector3 direction : {Vector3(1, 2, 3), Vector3(0, 0, -1), Vector3(0, 5, 0)}) {
        EXPECT_THAT(LookRotation(direction) * Axis::Forward, IsNear(glm::normalize(direction)));
    }
    EXPECT_EQ(LookRotation({}), Quaternion());
}

TEST(AnimationCurve, FollowsItsTangentsAndStaysLevelOutside) {
    // The slope is 10 / 2 = 5, so half a unit after the start gives 10 + 2.5.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With level tangents the curve is 3t² - 2t³, here 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(ease.Evaluate(-1), 0);
    EXPECT_EQ(ease.Evaluate(2), 1);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(Gradient, BlendsColourAndOpacityByTheirOwnKeys) {
    const Gradient gradient{{{0, {1, 0, 0}}, {1, {0, 0, 1}}}, {{0.5f, 1}, {1, 0}}};
    EXPECT_THAT(gradient.Evaluate(0.25f), IsNear(Color(0.75f, 0, 0.25f, 1)));
    // Opacity is halfway from its key at 0.5 to its key at 1, while colour is three quarters of
    // the way from 0 to 1.
    EXPECT_THAT(gradient.Evaluate(0.75f), IsNear(Color(0.25f, 0, 0.75f, 0.5f)));
}

TEST(Random, DrawsIntegersWithoutTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        // With 500 draws, the chance that one of the three values never comes up is negligible.
        seen.insert(Random::Range(1, 4));
    }
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(Random::Range(2, 2), 2);
}
