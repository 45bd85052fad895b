#include "engine/base/Application.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "shell/effects/CinematicLightning.h"
#include "shell/effects/CustomBulletEmitter.h"
#include "shell/effects/TrailMeshEffect.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;

namespace {

/// One straight arc from the origin to (1, 0, 0), which lasts a second.
struct Lightning : testing::Test {
    Ref<CinematicLightning> lightning = Instantiate(R"({"layer": 3, "components": [{"type": "CinematicLightning",
        "strikeMode": "TargetTransform", "targetTransform": "./target", "isBurstMode": true, "burstCount": 1,
        "minLifetime": 1, "maxLifetime": 1, "minJitterMultiplier": 0, "maxJitterMultiplier": 0,
        "enableBranches": false, "enableWriggle": false, "lightningMaterial": {"shader": "Transparent"}}],
        "children": [{"name": "target", "position": [1, 0, 0]}]})")
                                            ->GetComponent<CinematicLightning>();

    std::vector<Ref<LineRenderer>> Arcs() const { return lightning->Owner().GetComponentsInChildren<LineRenderer>(); }

    void Restart() {
        lightning->SetEnabled(false);
        lightning->SetEnabled(true);
        StepFrames();
    }
};

TEST(Fractalize, HalvesLongSegmentsButSkipsTheOneAfterAShortOne) {
    const struct {
        std::vector<Vector3> points;
        float target;
        size_t count;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}}, 0.2f, 9},
        {{{0, 0, 0}, {1, 0, 0}}, -1, 33},
        {{{0, 0, 0}, {1e6f, 0, 0}}, 0.2f, 257},
        {{{0, 0, 0}, {0.1f, 0, 0}, {5, 0, 0}}, 0.2f, 3},
    };
    for (auto [points, target, count] : cases) {
        CinematicLightning::Fractalize(points, 0, target);
        EXPECT_EQ(points.size(), count);
    }
}

TEST_F(Lightning, StreamsAnArcAFrameAtMostUntilItsTimeIsUp) {
    lightning->isBurstMode = lightning->loop = false;
    lightning->minLifetime = lightning->maxLifetime = 10;
    StepFrames(1, 0.01);
    EXPECT_EQ(Arcs().size(), 1);
    StepFrames(4, 0.03);
    EXPECT_EQ(Arcs().size(), 3);
    StepFrames(12, 0.25);
    EXPECT_EQ(Arcs().size(), 10);
    StepFrames(40, 0.25);
    EXPECT_TRUE(Arcs().empty());
}

TEST_F(Lightning, BurstsOnceForEachEnablingAndDropsArcsThatAreGone) {
    const LogCapture log;
    lightning->burstCount = 5;
    StepFrames(3);
    ASSERT_EQ(Arcs().size(), 5);
    EXPECT_EQ(Arcs()[0]->Owner().Layer(), 3);
    DestroyImmediate(Arcs()[0]->Owner());
    StepFrames();
    EXPECT_EQ(Arcs().size(), 4);
    Restart();
    EXPECT_EQ(Arcs().size(), 5);

    lightning->targetTransform->SetPosition({NAN, 0, 0});
    Restart();
    EXPECT_TRUE(Arcs().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Lightning, GrowsAndShowsABranchWhenTheTrunkHasReachedIt) {
    lightning->spawnMode = CinematicLightning::SpawnMode::Grow;
    lightning->enableBranches = true;
    lightning->maxBranchesPerStrike = 1;
    lightning->minSegmentLength = 0.6f;
    StepFrames(3, 0.1);
    ASSERT_EQ(Arcs().size(), 2);
    const auto trunk = Arcs()[0], branch = Arcs()[1];
    EXPECT_THAT(trunk->Positions, testing::ElementsAre(IsNear(Vector3()), IsNear(Vector3(0.4f, 0, 0))));
    EXPECT_FALSE(branch->Enabled());

    StepFrames(2, 0.03);
    StepFrames(1, 0.01);
    ASSERT_TRUE(branch->Enabled());
    EXPECT_THAT(branch->Positions.at(0), IsNear(Vector3(0.5f, 0, 0)));
    StepFrames(1, 0.25);
    EXPECT_THAT(trunk->Positions.back(), IsNear(Vector3(1, 0, 0)));
}

TEST_F(Lightning, WrigglesBetweenEndsThatStayPut) {
    lightning->enableWriggle = true;
    StepFrames(2);
    const auto before = Arcs().at(0)->Positions;
    StepFrames();
    const auto after = Arcs().at(0)->Positions;
    EXPECT_EQ(after.front(), Vector3());
    EXPECT_EQ(after.back(), Vector3(1, 0, 0));
    EXPECT_NE(after[3], before[3]);
    EXPECT_THAT(after[4], IsNear(Vector3(0.5f, 0, 0), 0.3f));
}

TEST_F(Lightning, StrikesFromItsBoxIntoItsCone) {
    Random::Seed(1);
    lightning->GetTransform().SetEulerAngles({0, 90, 0});
    lightning->emitterShape = CinematicLightning::EmitterShape::Box;
    lightning->emitterBoxSize = {2, 0, 0};
    lightning->strikeMode = CinematicLightning::StrikeMode::ForwardCone;
    lightning->coneAngle = 10;
    lightning->burstCount = 20;
    StepFrames(2);
    ASSERT_EQ(Arcs().size(), 20);
    for (const auto& arc : Arcs()) {
        const Vector3 start = arc->GetTransform().TransformPoint(arc->Positions.front());
        const Vector3 span = arc->GetTransform().TransformPoint(arc->Positions.back()) - start;
        EXPECT_THAT(start, IsNear(Vector3(std::clamp(start.x, -1.0f, 1.0f), 0, 0)));
        EXPECT_NEAR(glm::length(span), 4.5f, 1.5f);
        EXPECT_THAT(glm::normalize(span), IsNear(Axis::Right, 0.25f));
    }
}

TEST_F(Lightning, KeepsBranchesFromOutlivingTheTrunk) {
    lightning->maxLifetime = 0.2f;
    lightning->minBranchLifetime = 0;
    lightning->maxBranchLifetime = 0.3f;
    lightning->OnValidate();
    EXPECT_EQ(Vector2(lightning->minBranchLifetime, lightning->maxBranchLifetime), Vector2(0.05f, 0.2f));
}

TEST_F(Lightning, PreviewsUnderARootOfItsOwnWhileEditing) {
    Application::SetPlaying(false);
    StepFrames();
    EXPECT_TRUE(Scene::Find(lightning->LightingTempObjectName() + "/Lightning_Main"));
    EXPECT_TRUE(Arcs().empty());
    lightning->SetEnabled(false);
    EXPECT_FALSE(Scene::Find(lightning->LightingTempObjectName()));
}

TEST_F(Lightning, IsDrawnTaperedTintedAndFading) {
    OpenDisplay();
    AddCamera();
    lightning->minWidth = lightning->maxWidth = 2;
    lightning->colorOverLifetime.ColorKeys = {{0, Green}};
    StepFrames(2, 0.25);
    const auto picture = DrawFrame();
    EXPECT_NEAR(picture->GetPixel(66, 82).g, 0.73f, 0.03f);
    EXPECT_EQ(picture->GetPixel(66, 82).r, 0);
    EXPECT_NEAR(picture->GetPixel(92, 64).g, 0.73f, 0.03f);
    EXPECT_EQ(picture->GetPixel(92, 82).g, 0);
    EXPECT_EQ(picture->GetPixel(66, 90).g, 0);
}

/// A column 10 high, of bullets 1 apart that rise 1 in a quarter of a second.
struct BulletEmitter : testing::Test {
    Ref<CustomBulletEmitter> emitter = Spawn<CustomBulletEmitter>();
    Ref<Transform> fury = SceneObject::Create("fury")->GetTransform();
    Ref<Transform> prefab = AddQuad({}, Red)->GetTransform();

    BulletEmitter() {
        emitter->CreateInterval = 1;
        emitter->BulletSpeed = 4;
        fury->SetLocalScale({1, 10, 1});
        prefab->Owner().SetActive(false);
    }

    /// Of the active bullets, from the top down.
    std::vector<float> Heights() const {
        std::vector<float> heights;
        for (const auto& bullet : emitter->GetTransform().Children()) {
            if (bullet->Owner().ActiveSelf()) heights.push_back(bullet->LocalPosition().y);
        }
        std::ranges::sort(heights, std::greater());
        return heights;
    }
};

TEST_F(BulletEmitter, FillsItsColumnAndReusesWhatLeavesTheTop) {
    emitter->StartRunTime(nullptr, prefab);
    EXPECT_TRUE(Heights().empty());
    emitter->StartRunTime(fury, prefab);
    EXPECT_EQ(Heights(), (std::vector<float>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    fury->SetLocalScale({1, 3.5f, 1});
    StepFrames(1, 0.125);
    EXPECT_EQ(Heights(), (std::vector{3.5f, 2.5f, 1.5f, 0.5f}));
    StepFrames(40, 0.25);
    EXPECT_EQ(Heights(), (std::vector<float>{4, 3, 2, 1}));
    EXPECT_EQ(emitter->GetTransform().ChildCount(), 11);
}

TEST_F(BulletEmitter, WaitsForRoomAtItsLimit) {
    emitter->MaxCount = 2;
    emitter->DelayInterval = 1;
    emitter->StartRunTime(fury, prefab);
    StepFrames(8, 0.25);
    EXPECT_EQ(Heights(), (std::vector<float>{9, 8}));
    StepFrames(3, 0.25);
    EXPECT_EQ(Heights(), (std::vector<float>{11, 1}));
}

TEST_F(BulletEmitter, SpacesBulletsByTheirScaleAndSurvivesNone) {
    emitter->CreateInterval = 0;
    prefab->SetLocalScale({1, 4, 1});
    emitter->MinRandomRotationY = emitter->MaxRandomRotationY = 30;
    emitter->StartRunTime(fury, prefab);
    // The scale is measured before the bullet is turned, so it is exact.
    EXPECT_EQ(Heights(), (std::vector<float>{10, 4, 0}));
    StepFrames(15, 0.0625);
    EXPECT_EQ(Heights(), (std::vector{7.75f, 3.75f, 0.25f}));

    emitter->Destroy();
    StepFrames(1, 0.25);
    EXPECT_FALSE(prefab);
    EXPECT_EQ(emitter->GetTransform().ChildCount(), 0);

    const LogCapture log;
    Transform& flat = SceneObject::Create("flat")->GetTransform();
    flat.SetLocalScale({});
    emitter->StartRunTime(fury, flat);
    EXPECT_EQ(Heights(), std::vector{10.0f});
    StepFrames();
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BulletEmitter, WindsAHelixAndLooksAlongIt) {
    emitter->BulletType = CustomBulletEmitter::EBulletType::Helix;
    emitter->LookAtPath = true;
    fury->SetLocalScale({1, 2, 1});
    emitter->StartRunTime(fury, prefab);
    StepFrames(1, 0.125);
    const Transform& top = emitter->GetTransform().GetChild(0);
    EXPECT_THAT(top.LocalPosition(), IsNear(Vector3(0.49875f, 2.5f, 0.03537f)));
    EXPECT_THAT(top.LocalEulerAngles(), IsNear(Vector3(42.9f, 0, 315.07f), 0.05f));

    emitter->BulletType = static_cast<CustomBulletEmitter::EBulletType>(3);
    EXPECT_THROW(emitter->StartRunTime(fury, prefab), OutOfRangeError);
}

TEST_F(BulletEmitter, CopiesABulletWithItsPartsReferringToEachOther) {
    const auto bullet = Instantiate(R"({"components": [
        {"type": "TrailMeshEffect", "enabled": false, "MaxCount": 7, "_SkinnedMeshRendererList": ["./body"]},
        {"type": "CinematicLightning", "targetTransform": "./body"}],
        "children": [{"name": "body", "position": [1, 2, 3], "components": [{"type": "SkinnedMeshRenderer"}]}]})");
    emitter->StartRunTime(fury, bullet->GetTransform());

    Transform& copy = emitter->GetTransform().GetChild(0);
    const auto body = copy.Find("body");
    const auto effect = copy.GetComponent<TrailMeshEffect>();
    EXPECT_EQ(body->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(effect->MaxCount == 7 && !effect->Enabled());
    EXPECT_EQ(effect->_SkinnedMeshRendererList.at(0), body->GetComponent<SkinnedMeshRenderer>());
    EXPECT_EQ(copy.GetComponent<CinematicLightning>()->targetTransform, body);
}

TEST_F(BulletEmitter, IsDrawnAsAWave) {
    OpenDisplay();
    AddCamera();
    emitter->BulletType = CustomBulletEmitter::EBulletType::Spiral;
    emitter->AmplitudeX = 1.5f;
    emitter->BulletSpeed = 0;
    prefab->SetLocalScale(Vector3(0.25f));
    emitter->StartRunTime(fury, prefab);
    const auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(87, 64), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(104, 96), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(64, 64), IsNear(Color::Black()));
}

}  // namespace
