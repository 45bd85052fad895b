/*
 * Probes hit shapes with points, moving things and rays at known offsets from their centre.
 * Helpers build a shape from JSON at a fixed place, and tables of cases then lie just inside or
 * just outside its limits. Some checks also run under an allocation counter, so those queries have
 * to work without the heap.
 */
#include "shell/fish/FishCollider.h"
#include "support/Allocations.h"
#include "support/Scenes.h"

using namespace Engine;
using Fish::FishCollider;

namespace {

// Has to match the X and Y of the position in Shape, since the cases give offsets from it.
constexpr Vector2 Center{10, 20};

Ref<FishCollider> Shape(std::string_view components, std::string_view scale = "1, 1, 1") {
    const auto json =
        fmt::format(R"({{"position": [10, 20, 5], "scale": [{}], "components": [{}]}})", scale, components);
    return Support::Instantiate(json)->GetComponent<FishCollider>();
}

Ref<FishCollider> Box(std::string_view size, std::string_view scale = "1, 1, 1") {
    return Shape(fmt::format(R"({{"type": "Fish.FishColliderBox", "Size": [{}]}})", size), scale);
}

// Only the X scale counts: 0.5 * 2 makes a radius of 1, and the sevens would show if Y or Z were
// used.
Ref<FishCollider> UnitCircle() {
    return Shape(R"({"type": "Fish.FishColliderCircle", "Radius": 0.5})", "2, 7, 7");
}

TEST(HitShapes, TellWhetherAPointIsInside) {
    // A box's edge is outside and a circle's is inside. A third size of zero leaves depth
    // unchecked: turned 90 degrees about Y, an offset of 0.5 becomes depth, which misses a box 0.2
    // deep but hits the flat one. The plain FishCollider hits nothing.
    const struct {
        Ref<FishCollider> shape;
        Vector3 turn;
        Vector2 offset;
        bool hits;
    } cases[] = {
        {Box("2, 1, 0"), {}, {0.99f, 0.49f}, true},
        {Box("2, 1, 0"), {}, {1, 0}, false},
        {Box("2, 1, 0"), {}, {0, -0.5f}, false},
        {Box("2, 1, 0"), {}, {0, 0.9f}, false},
        {Box("2, 1, 0"), {0, 0, 90}, {0, 0.9f}, true},
        {Box("2, 1, 0"), {0, 0, 45}, {0.6f, 0.6f}, true},
        {Box("2, 1, 0"), {0, 0, 45}, {0.6f, -0.6f}, false},
        {Box("2, 1, 0", "3, 1, 1"), {}, {-2.9f, 0}, true},
        {Box("2, 1, 1"), {}, {0, 0.7f}, true},  // Outside, but near enough to the centre.
        {Box("2, 1, 1"), {}, {0, 0.72f}, false},
        {Box("2, 1, 0.2"), {0, 90, 0}, {0.5f, 0}, false},
        {Box("2, 1, 0"), {0, 90, 0}, {0.5f, 0}, true},
        {UnitCircle(), {}, {0, 1}, true},
        {UnitCircle(), {}, {0.72f, 0.72f}, false},
        {Shape(R"({"type": "Fish.FishCollider"})"), {}, {0, 0}, false},
    };
    for (int index = 0; const auto& [shape, turn, offset, hits] : cases) {
        shape->GetTransform().SetEulerAngles(turn);
        // The point is far from the shape's own depth of 5, which must make no difference.
        EXPECT_EQ(shape->CheckCollision({Center + offset, -100}), hits) << index++;
    }
}

TEST(HitShapes, TellWhetherAMovingThingComesAbreastNearEnough) {
    const auto box = Box("1.2, 1.6, 9");  // Its corners lie on the unit circle.
    const auto circle = UnitCircle();
    // A hit needs the thing to draw level with the centre on its way. Stopping 0.1 short or
    // starting 0.1 past it misses even at width 9, and so does standing still. Both shapes reach
    // 1, but a width of 1 extends only the box's reach, to somewhere between 1.4 and 1.42.
    const struct {
        Vector2 from, to;
        float width;
        bool hitsBox, hitsCircle;
    } cases[] = {
        {{-3, 0.99f}, {3, 0.99f}, 0, true, true}, {{1.01f, 3}, {1.01f, -3}, 0, false, false},
        {{-3, 1.4f}, {3, 1.4f}, 1, true, false},  {{-3, 1.42f}, {3, 1.42f}, 1, false, false},
        {{-3, 0}, {-0.1f, 0}, 9, false, false},   {{0.1f, 0}, {3, 0}, 9, false, false},
        {{0, 0}, {3, 0}, 0, true, true},          {{0, 0}, {0, 0}, 9, false, false},
    };
    for (int index = 0; const auto& [from, to, width, hitsBox, hitsCircle] : cases) {
        EXPECT_EQ(box->CheckCollision(Center + from, Center + to, width), hitsBox) << index;
        EXPECT_EQ(circle->CheckCollision(Center + from, Center + to, width), hitsCircle) << index++;
    }
}

TEST(HitShapes, FollowTheirObjectButKeepTheSizeThatTheyWokeWithAndAllocateNothing) {
    for (const auto& shape : {Box("2, 2, 0"), UnitCircle()}) {
        shape->GetTransform().SetPosition({});
        // Scaled after waking, so the reach must stay 1: 0.9 is inside and 1.1 outside. The
        // position, in contrast, is followed to the origin.
        shape->GetTransform().SetLocalScale(Vector3(50));
        bool inside = false, outside = true, crossed = false;
        // Results are only stored in here and checked afterwards, so that the count covers the
        // shape's work alone.
        const auto allocations = Support::CountAllocations([&] {
            inside = shape->CheckCollision({0.9f, 0, 0});
            outside = shape->CheckCollision({1.1f, 0, 0});
            crossed = shape->CheckCollision({-1, 0}, {1, 0}, 0);
        });
        EXPECT_TRUE(inside && !outside && crossed);
        EXPECT_EQ(allocations, 0u);
    }
}

TEST(HitShapes, LeaveAPerspectiveRayToTheEngineCollider) {
    // Starts 5005 units in front of the shape, so a short limit on the ray's length would make it
    // miss.
    const Ray through{{Center, -5000}}, beside{{0, 0, -5}};
    for (const char* components : {R"({"type": "Fish.FishColliderBox"}, {"type": "BoxCollider"})",
                                   R"({"type": "Fish.FishColliderCircle"}, {"type": "SphereCollider"})"}) {
        const auto shape = Shape(components);
        bool hit = false;
        EXPECT_EQ(Support::CountAllocations([&] { hit = shape->CheckCollisionRayPerspective(through); }), 0u);
        EXPECT_TRUE(hit);
        EXPECT_FALSE(shape->CheckCollisionRayPerspective(beside));
        EXPECT_FALSE(shape->CheckCollisionRayOrthographic(through));
        // The same ray now misses, which shows that the hit came from the engine's collider and
        // not from the shape's own size.
        DestroyImmediate(shape->GetComponent<Collider>());
        EXPECT_FALSE(shape->CheckCollisionRayPerspective(through));
    }
}

}  // namespace
