/*
 * Checks which pairs of colliders touch, when a contact counts as new, and that a failing handler
 * does not stop the others. Each test places objects that carry a Sensor, steps the simulation,
 * and reads how often the sensors were entered. The sensors add up triggers and collisions, 2D and
 * 3D alike, so the tests do not depend on which kind is reported.
 */
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;

namespace {

struct Sensor final : Component, IContactHandler {
    void OnTriggerEnter(Collider& other) override { Hear(other); }
    void OnCollisionEnter(const Collision& collision) override { Hear(*collision.Other); }
    void OnTriggerEnter2D(Collider2D& other) override { Hear(other); }
    void OnCollisionEnter2D(const Collision2D& collision) override { Hear(*collision.Other); }

    void Hear(Component& other) {
        // Counted before the reaction, which may throw or destroy objects.
        ++Entries;
        if (Reaction) Reaction(other.Owner());
    }

    int Entries = 0;
    std::function<void(SceneObject& other)> Reaction;
};

// The pose is a piece of JSON without braces, put in front of the component list. The doubled
// braces are how fmt writes single ones.
Ref<Sensor> AddSensor(const std::string& collider, const std::string& pose = R"("position": [0, 0, 0])") {
    return Instantiate(fmt::format(R"({{{}, "components": [{{"type": "{}"}}]}})", pose, collider))
        ->AddComponent<Sensor>();
}

void Step() {
    // One frame that lasts two fixed steps, to leave room for a physics step within it.
    StepFrames(1, Time::FixedDeltaTime * 2);
}

TEST(Contacts, FollowTheShapesNotTheirBounds) {
    // The unit shapes reach 0.5 from their centres. Spheres offset by 0.8 on two axes are 1.13
    // apart and miss, though their bounds overlap. A sphere at 0.85 is 0.495 from the box's edge
    // and touches; at 0.86 it is 0.509 away. A box turned by 45 degrees reaches 0.707, so the
    // limit is 1.207, between 1.2 and 1.22.
    const struct {
        const char *first, *second, *pose;
        bool meet;
    } cases[] = {
        {"SphereCollider", "SphereCollider", R"("position": [0, 0, 0.99])", true},
        {"SphereCollider", "SphereCollider", R"("position": [0, 0.8, 0.8])", false},
        {"BoxCollider", "SphereCollider", R"("position": [0.85, 0.85, 0])", true},
        {"BoxCollider", "SphereCollider", R"("position": [0.86, 0.86, 0])", false},
        {"BoxCollider", "BoxCollider", R"("position": [1.2, 0, 0], "rotation": [0, 0, 45])", true},
        {"BoxCollider", "BoxCollider", R"("position": [1.22, 0, 0], "rotation": [0, 0, 45])", false},
        // A thin rod across an edge, which no face keeps apart.
        {"BoxCollider", "BoxCollider",
         R"("position": [0.55, 0.55, 0], "rotation": [35, 45, 0], "scale": [0.01, 0.01, 4])", false},
        {"BoxCollider", "BoxCollider",
         R"("position": [0.45, 0.45, 0], "rotation": [35, 45, 0], "scale": [0.01, 0.01, 4])", true},
        {"CircleCollider2D", "CircleCollider2D", R"("position": [1.4, 0, 50], "scale": [1, -2, 9])", true},
        {"CircleCollider2D", "CircleCollider2D", R"("position": [1.6, 0, 0], "scale": [1, -2, 9])", false},
        {"BoxCollider2D", "BoxCollider2D", R"("position": [0, 2, 7], "rotation": [0, 0, 90], "scale": [4, 1, 1])",
         true},
        {"CircleCollider2D", "BoxCollider2D", R"("position": [0, 2, 0], "scale": [4, 1, 1])", false},
        {"BoxCollider2D", "BoxCollider", R"("position": [0, 0, 0])", false},
    };
    // In 2D, z is ignored and the circle takes the larger scale without its sign: 0.5 + 1 = 1.5
    // lies between 1.4 and 1.6. The last pair mixes 2D and 3D, which never meet even in the same
    // place.
    for (const auto& [first, second, pose, meet] : cases) {
        const auto sensors = {AddSensor(first), AddSensor(second, pose)};
        Step();
        for (const auto& sensor : sensors) {
            EXPECT_EQ(sensor->Entries, meet ? 1 : 0) << first << " and " << second << " at " << pose;
            // Removed at once, so that the next pair does not touch what this one left behind.
            DestroyImmediate(sensor->Owner());
        }
    }
}

TEST(Contacts, EnterAnewAfterLeavingOrBeingSwitchedOff) {
    const auto sensor = AddSensor("SphereCollider");
    SceneObject& other = AddSensor("SphereCollider")->Owner();
    // The order matters, as each change starts from the state that the one before it left.
    const std::function<void()> changes[] = {
        [&] {
            other.GetTransform().SetPosition({0.5f, 0, 0});
        },
        [&] {
            other.GetTransform().SetPosition({5, 0, 0});
        },
        [&] { other.GetTransform().SetPosition({}); },
        [&] { other.SetActive(false), other.SetActive(true); },
        [&] { other.GetComponent<Collider>()->SetEnabled(false); },
    };
    std::vector<int> entries;
    for (const auto& change : changes) {
        change();
        Step();
        entries.push_back(sensor->Entries);
    }
    // Touching gives 1, leaving adds nothing, returning gives 2, switching off and on between two
    // steps gives 3, and a disabled collider adds nothing.
    EXPECT_THAT(entries, testing::ElementsAre(1, 1, 2, 3, 3));
}

TEST(Contacts, GoOnWhenAHandlerThrowsOrDestroys) {
    const LogCapture log;
    const auto net = AddSensor("SphereCollider");
    // The outer spheres are 0.9 from the net but 1.8 from each other, so each touches the net
    // alone.
    const auto left = AddSensor("SphereCollider", R"("position": [-0.9, 0, 0])");
    const auto right = AddSensor("SphereCollider", R"("position": [0.9, 0, 0])");
    net->Reaction = [](SceneObject& fish) {
        // Destroys the other object while its contact is still being reported, and then throws as
        // well.
        DestroyImmediate(fish);
        throw InvalidOperationError("torn");
    };
    Step();
    // A Ref to a destroyed object tests false.
    EXPECT_FALSE(left || right);
    // Two errors show that the second contact was still reported after the first had thrown.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("torn"), testing::HasSubstr("torn")));
}

}  // namespace
