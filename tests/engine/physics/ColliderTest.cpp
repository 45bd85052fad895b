/*
 * Checks rays against box and sphere colliders built from JSON scenes. The cases compare point,
 * normal and distance in world space, so position, rotation, negative scale and offset centres all
 * count.
 */
#include "engine/physics/Collider.h"
#include "support/Matchers.h"
#include "support/Scenes.h"

using namespace Engine;
using Support::IsNear;

namespace {

Ref<Collider> Make(std::string_view json) {
    return Support::Instantiate(json)->GetComponent<Collider>();
}

TEST(Collider, ARayEntersWhereTheShapeStandsInTheWorld) {
    // From 8 to 12 in x, from -1 to 3 in y, and from -0.5 to 0.5 in z.
    const auto box = Make(R"({"position": [10, 0, 0], "rotation": [0, 0, 90], "scale": [-2, 1, 1],
        "components": [{"type": "BoxCollider", "center": [-0.5, 0, 0], "size": [2, 4, 1]}]})");
    const auto sphere = Make(R"({"position": [0, 0, 10], "scale": [1, -5, 2],
        "components": [{"type": "SphereCollider", "radius": 1}]})");
    // The box's centre, -0.5 times the scale -2, lies 1 along its own x, which the rotation turns
    // into world y; hence -1 to 3. The sphere takes its largest scale without the sign, so its
    // radius is 5: at x = 3 the surface is 4 before the centre, at z = 6. Rays that start inside a
    // shape do not hit it.
    const struct {
        Ref<Collider> collider;
        Ray ray;
        std::optional<RaycastHit> expected;
    } cases[] = {
        {box, {{0, 2.9f, 0}, Axis::Right}, {{{8, 2.9f, 0}, {-1, 0, 0}, 8}}},
        {box, {{6, 7, 0}, {0.6f, -0.8f, 0}}, {{{9, 3, 0}, {0, 1, 0}, 5}}},
        {box, {{0, 3.1f, 0}, Axis::Right}},
        {box, {{0, 0, 0.6f}, Axis::Right}},
        {box, {{0, 0, 0}, {0.8f, 0.6f, 0}}},
        {box, {{13, 0, 0}, Axis::Right}},
        {box, {{10, 0, 0}, Axis::Right}},
        {sphere, {{3, 0, 0}}, {{{3, 0, 6}, {0.6f, 0, -0.8f}, 6}}},
        {sphere, {{5.1f, 0, 0}}},
        {sphere, {{0, 0, 16}}},
        {sphere, {{0, 0, 8}}},
    };
    for (int index = 0; const auto& [collider, ray, expected] : cases) {
        SCOPED_TRACE(index++);
        RaycastHit hit;
        ASSERT_EQ(collider->Raycast(ray, hit), expected.has_value());
        // After a miss there is no hit to compare.
        if (!expected) continue;
        EXPECT_THAT(hit.Point, IsNear(expected->Point));
        EXPECT_THAT(hit.Normal, IsNear(expected->Normal));
        EXPECT_NEAR(hit.Distance, expected->Distance, 1e-4);
    }
}

TEST(Collider, IsNotHitBeyondTheLimitOrWhileDisabled) {
    const auto box = Make(R"({"position": [0, 0, 3], "components": [{"type": "BoxCollider"}]})");
    RaycastHit hit;
    // The near face is at 2.5, half a unit before the centre, between the two limits.
    EXPECT_TRUE(box->Raycast({}, hit, 2.6f));
    EXPECT_FALSE(box->Raycast({}, hit, 2.4f));
    box->SetEnabled(false);
    EXPECT_FALSE(box->Raycast({}, hit));
}

}  // namespace
