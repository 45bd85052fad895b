#include <gmock/gmock.h>

#include "engine/base/Preferences.h"
#include "shell/core/SceneExtensions.h"
#include "shell/core/StringExtension.h"
#include "shell/core/UtilityDevice.h"
#include "shell/core/UtilityEncode.h"
#include "shell/core/UtilityMath.h"
#include "shell/core/UtilityTime.h"
#include "support/Matchers.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using namespace testing;

TEST(UtilityMath, RoundsBytesUpToWholeMegabytes) {
    const struct {
        int64_t bytes, megabytes;
    } cases[] = {{0, 0}, {1, 1}, {1 << 20, 1}, {(1 << 20) + 1, 2}, {INT64_MAX, int64_t{1} << 43}};
    for (const auto& [bytes, megabytes] : cases) {
        EXPECT_EQ(UtilityMath::ConvertMB(bytes), megabytes) << bytes << " bytes";
    }
}

TEST(UtilityMath, IntersectsSegmentsWithTheirEnds) {
    Vector2 point(9, 9);
    EXPECT_FALSE(UtilityMath::GetIntersectPoint({0, 0}, {1, 0}, {0, 1}, {1, 1}, point));
    EXPECT_FALSE(UtilityMath::GetIntersectPoint({0, 0}, {1, 0}, {2, -1}, {2, 1}, point));
    EXPECT_EQ(point, Vector2(9, 9));
    EXPECT_TRUE(UtilityMath::GetIntersectPoint({0, 0}, {2, 0}, {2, -1}, {2, 1}, point));
    EXPECT_EQ(point, Vector2(2, 0));
}

TEST(UtilityMath, FindsWhereASegmentEntersACircleAlsoAtItsRim) {
    Vector2 point;
    ASSERT_TRUE(UtilityMath::GetIntersectPoint({-10, 3}, {10, 3}, {1, 0}, {0, 0}, 5, point));
    EXPECT_THAT(point, IsNear(Vector2(-4, 3)));

    int grazes = 0;
    for (float angle = 0; angle < 6; angle += 0.01f) {
        const Vector2 along(std::cos(angle), std::sin(angle)), centre(7.3f, -2.1f);
        const Vector2 rim = centre + 1.7f * Vector2(along.y, -along.x);
        if (!UtilityMath::GetIntersectPoint(rim - along, rim + along, along, centre, 1.7f, point)) continue;
        ++grazes;
        EXPECT_THAT(point, IsNear(rim, 0.01f));
    }
    EXPECT_GT(grazes, 0);
}

TEST(UtilityMath, SamplesACubicCurveAfterWhatThePathHoldsAndEndsAtItsDestination) {
    std::vector<Vector3> path = {{9, 9, 9}};
    UtilityMath::GetCubicBezierVertices({0, 0, 0}, {0, 4}, {4, 4}, {4, 0, 8}, 4, path);
    ASSERT_THAT(path, SizeIs(6));
    EXPECT_EQ(path[0], Vector3(9, 9, 9));
    EXPECT_EQ(path[1], Vector3(0, 0, 0));
    // At t = 1/2: x = 3/8 * 4 + 1/8 * 4 and y = 3/8 * 4 + 3/8 * 4, halfway up in z.
    EXPECT_THAT(path[3], IsNear(Vector3(2, 3, 4)));
    EXPECT_EQ(path[5], Vector3(4, 0, 8));

    path.clear();
    UtilityMath::GetCubicBezierVertices({1, 2, 3}, {}, {}, {4, 5, 6}, 0, path);
    EXPECT_THAT(path, ElementsAre(Vector3(4, 5, 6)));
}

// The cipher text is that of the openssl command.
TEST(UtilityEncode, PadsAWholeBlockAndTakesTheKeyAsLatin1) {
    const Bytes cipher = UtilityEncode::EncryptDesEcb("12345678", "devkey0é");
    EXPECT_EQ(fmt::format("{:02x}", fmt::join(cipher, "")), "5f57ddf0849a0714d35f4341b6e300b8");
    EXPECT_THROW(UtilityEncode::EncryptDesEcb("text", "1234567"), ArgumentError);
}

TEST(UtilityTime, CountsFromTheLocalEpoch) {
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t before = std::time(nullptr), stamp = UtilityTime::GetTimeStamp();
    EXPECT_THAT(stamp, AllOf(Ge(before), Le(UtilityTime::GetTimeStampMs() / 1000)));
    EXPECT_LT(stamp, before + 3600);
}

TEST(UtilityDevice, KeepsItsIdentifierAndItsAnswerOnTheFirstRun) {
    EXPECT_TRUE(UtilityDevice::IsFirstRunApp());
    EXPECT_TRUE(UtilityDevice::IsFirstRunApp());

    const std::string identifier = UtilityDevice::GetDeviceUUID();
    EXPECT_THAT(identifier, MatchesRegex("[0-9A-F]{32}"));
    EXPECT_EQ(UtilityDevice::GetDeviceUUID(), identifier);
    EXPECT_NE(UtilityDevice::GenerateDeviceUUID(), identifier);
}

TEST(StringExtension, RemovesWholeCharacters) {
    EXPECT_EQ(StringExtension::RemoveFirstChar("鱼a鱼"), "a鱼");
    EXPECT_EQ(StringExtension::RemoveLastChar("鱼a鱼"), "鱼a");
    EXPECT_EQ(StringExtension::RemoveLastChar(""), "");
    EXPECT_EQ(StringExtension::RemoveExtension("a.b.c"), "a.b");
}

TEST(TransformExtension, FindsTheNearestOfThatNameActiveOrNot) {
    Transform& root = Instantiate(R"({"children": [
        {"name": "a", "children": [{"name": "x"}]}, {"name": "x", "active": false}]})")
                          ->GetTransform();
    EXPECT_EQ(TransformExtension::BFSearch(root, "x"), root.Find("x"));
    EXPECT_FALSE(TransformExtension::BFSearch(root, "y"));
    EXPECT_EQ(TransformExtension::GetLastChild(root, true), root.Find("a"));
    EXPECT_EQ(TransformExtension::GetLastChild(root, false), root.Find("x"));

    Transform& named = Instantiate(R"({"name": "n", "children": [{"name": "off", "active": false,
        "children": [{"name": "n"}]}]})")
                           ->GetTransform();
    EXPECT_EQ(TransformExtension::BFSearch(named, "n"), named.Find("off/n"));
    EXPECT_FALSE(TransformExtension::GetFirstChild(named, true));
    EXPECT_EQ(TransformExtension::GetFirstChild(named, false), named.Find("off"));
}
