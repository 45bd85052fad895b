/*
 * Checks two effects by moving an object frame by frame and then reading what was built. The
 * ribbon tests place the trail, step frames of a chosen length and read the mesh that it fills,
 * two vertices to a point from tail to head. The after-image tests step the clock and read the
 * draw calls that reach a camera. Steps of 0.25 are exact in binary, so limits in seconds are met
 * without rounding.
 */
#include "engine/base/Time.h"
#include "shell/effects/TrailMeshEffect.h"
#include "shell/effects/TwoPointTrailKpl.h"
#include "support/Allocations.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;

namespace {

struct Ribbon : testing::Test {
    // Has to stay ahead of mesh, because members are initialised in order and mesh reads it. That
    // reference stays on one Mesh object, so the trail must refill this mesh and not swap in
    // another.
    Ref<TwoPointTrailKpl> trail = Spawn<TwoPointTrailKpl>();
    const Mesh& mesh = *trail->GetComponent<MeshRenderer>()->SharedMesh;

    Ribbon() { trail->billboardCamera = AddCamera(); }

    /// A frame at each of these places on the X axis.
    void Visit(std::initializer_list<float> places, double secondsEach = FrameSeconds) {
        for (const float x : places) {
            trail->GetTransform().SetPosition({x, 0, 0});
            StepFrames(1, secondsEach);
        }
    }

    // Vertices are stored relative to the trail's object, so they go through its present transform
    // before they are compared with places in the world.
    Vector3 WorldVertex(int index) const { return trail->GetTransform().TransformPoint(mesh.Vertices().at(index)); }
};

TEST_F(Ribbon, SubdividesItsPathAndFillsEveryChannel) {
    trail->customDataDriveMode = TwoPointTrailKpl::CustomDataMode::TrailLength;
    trail->trailColor.ColorKeys = {{0, Red}, {1, Blue}};
    // One point spans nothing, so the mesh stays empty. The next visit makes two points, cut into
    // three spans: four points, eight vertices.
    Visit({0}, 0.25);
    EXPECT_EQ(mesh.VertexCount(), 0);
    Visit({0.12f}, 0.25);
    ASSERT_EQ(mesh.VertexCount(), 8);

    // A third of the way: the spline has covered 8/27 of the distance, and the curves stand at 7/27.
    EXPECT_THAT(WorldVertex(2), IsNear(Vector3(0.12f * 8 / 27, 3.5f / 27, 0)));
    // The 8/27 is a Catmull-Rom spline with repeated ends at t = 1/3, (t + 3t² - 2t³) / 2. The
    // 7/27 is the smooth step 3t² - 2t³, which here scales a half width of 0.5.
    EXPECT_THAT(WorldVertex(7), IsNear(Vector3(0.12f, -0.5f, 0)));
    EXPECT_THAT(mesh.Uvs(0)[2], IsNear(Vector4(1.0f / 3, 1, 0, 0)));
    EXPECT_THAT(mesh.Uvs(1)[3], IsNear(Vector4(0, 0, 7.0f / 27, 0)));
    EXPECT_EQ(mesh.Uvs(2).size(), 8);
    // Only the colour keys were replaced, so the alpha keys still hold the tail at a half.
    EXPECT_THAT(mesh.Colors()[0], IsNear(Red.WithAlpha(0.5f)));
    EXPECT_THAT(mesh.Colors()[7], IsNear(Blue));
    EXPECT_THAT(mesh.Normals()[4], IsNear(Axis::Forward));
    EXPECT_THAT(std::span(mesh.Triangles()).first(6), testing::ElementsAre(0, 1, 2, 1, 3, 2));
}

TEST_F(Ribbon, RecordsOnlyMovesThatAreNeitherTooShortNorTooLong) {
    trail->adaptiveSegmentLength = 100;
    // Steps of 0.08 record nothing even when they add up to 0.24, so a move is measured from the
    // previous frame and not from the last recorded point. The jump from 2 to 8 drops the older
    // points, and 8 and 9 start a new trail. An infinite place is passed over: 0, 1 and 2 remain.
    const struct {
        std::initializer_list<float> places;
        int points;
    } cases[] = {
        {{0, 0.15f, 0.3f}, 3}, {{0, 0.08f, 0.16f, 0.24f}, 0}, {{0, 1, 2, 8}, 0}, {{0, 1, 2, 8, 9}, 2},
        {{0, 1, NAN}, 0},      {{0, 1, INFINITY, 2}, 3},
    };
    for (const auto& [places, points] : cases) {
        trail->ResetGlobalTimeline();
        Visit(places);
        EXPECT_EQ(mesh.VertexCount(), 2 * points) << testing::PrintToString(places);
    }
}

TEST_F(Ribbon, StopsRecordingAfterItsDurationUntilItJumps) {
    trail->globalDuration = 0.5f;
    // Zero lifts this limit, so the jump from 3 to 16 has to be noticed by the limit on movement
    // between frames.
    trail->maxControlEdgeLength = 0;
    Visit({0, 1, 2, 3}, 0.25);
    EXPECT_EQ(mesh.VertexCount(), 0);
    Visit({16, 17});
    EXPECT_THAT(WorldVertex(0), IsNear(Vector3(16, 0, 0)));
}

TEST_F(Ribbon, DissolvesInASawWhileItLoops) {
    trail->loop = true;
    trail->globalDuration = 1;
    Visit({0, 1, 2}, 0.25);
    // Three frames put the clock at 0.75, and the smooth step of that is 27/32. Two more reach
    // 1.25, which wraps to 0.25 and gives 5/32.
    EXPECT_NEAR(mesh.Uvs(1).at(0).z, 27.0f / 32, 1e-5f);
    Visit({3, 4}, 0.25);
    EXPECT_NEAR(mesh.Uvs(1).at(0).z, 5.0f / 32, 1e-5f);
}

TEST_F(Ribbon, SpansTwoPointsSmoothsThemAndFreezesWithoutOne) {
    trail->mode = TwoPointTrailKpl::TrailMode::TwoPoint_WeaponLight;
    trail->pointStart = SceneObject::Create("tip", trail->GetTransform())->GetTransform();
    trail->pointStart->SetLocalPosition({0, 0, 2});
    trail->pointEnd = trail->GetTransform();
    trail->widthCurve = AnimationCurve::Linear(0, 1, 1, 1);
    trail->adaptiveSegmentLength = 100;
    trail->positionSmoothingIterations = 1;
    Visit({0, 1, 5});
    trail->pointEnd = nullptr;
    // With an end missing, 2.5 seconds pass without a point being added or aged away.
    StepFrames(10, 0.25);
    ASSERT_EQ(mesh.VertexCount(), 6);
    // One smoothing pass replaces the middle point by the mean of itself and its neighbours: (0 +
    // 1 + 5) / 3 = 2.
    EXPECT_THAT(WorldVertex(2), IsNear(Vector3(2, 0, 2)));
    EXPECT_THAT(WorldVertex(3), IsNear(Vector3(2, 0, 0)));
}

TEST_F(Ribbon, GrowsBeyondSixteenBitIndicesButNotWithoutBound) {
    trail->maxFrameCenterDelta = trail->maxControlEdgeLength = 0;
    trail->adaptiveSegmentLength = 1;
    Visit({0, 39999});
    // 39999 spans of length 1 need 40000 points. The highest index, 79999, is past the 65535 that
    // sixteen bits can hold.
    EXPECT_EQ(mesh.VertexCount(), 80000);
    EXPECT_EQ(std::ranges::max(mesh.Triangles()), 79999);
    // Cutting this span to length 1 would take about 1e15 points, so the mesh is emptied instead.
    Visit({1e15f});
    EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST_F(Ribbon, AllocatesNothingInItsSteadyState) {
    trail->loop = true;
    const auto circle = [&] {
        for (int frame = 0; frame < 200; ++frame) {
            // Nine degrees a frame on a unit circle is a step of about 0.157, long enough to be
            // recorded. Five whole turns end where the next call begins, so no jump falls between
            // the two.
            trail->GetTransform().SetPosition(FromEuler({0, 0, frame * 9}) * Axis::Up);
            StepFrames();
        }
    };
    // The first run lets the buffers grow to their working size; only the second is counted.
    circle();
    EXPECT_EQ(CountAllocations(circle), 0);
    EXPECT_GT(mesh.VertexCount(), 200);
}

TEST_F(Ribbon, IsDrawnWideningTowardsItsHead) {
    OpenDisplay();
    trail->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Transparent")));
    Visit({-1.5f, -0.5f, 0.5f, 1.5f});
    const auto picture = DrawFrame();
    // Thirteen rows off the centre line the ribbon is lit near its head but dark near its tail,
    // where only the centre is covered.
    EXPECT_GT(picture->GetPixel(108, 77).r, 0.9f);
    EXPECT_GT(picture->GetPixel(40, 64).r, 0.8f);
    EXPECT_EQ(picture->GetPixel(40, 77).r, 0);
    trail->SetEnabled(false);
    EXPECT_EQ(DrawFrame()->GetPixel(108, 64).r, 0);
}

/// A snapshot every quarter of a second, which lasts a second.
struct AfterImages : testing::Test {
    Ref<Camera> camera = AddCamera();
    // The null in the renderer list has to be skipped, and "." names the object's own renderer.
    Ref<TrailMeshEffect> effect = Instantiate(R"({"components": [
        {"type": "SkinnedMeshRenderer", "mesh": {"primitive": "Quad"}},
        {"type": "TrailMeshEffect", "_FadeTime": 1, "MaxCount": 4, "_SkinnedMeshRendererList": [null, "."],
         "_EffectMat": {"shader": "Transparent", "properties": {"_Color": "#00FF00"}}}]})")
                                      ->GetComponent<TrailMeshEffect>();

    /// The newest first.
    std::vector<DrawCall> Draws() const {
        std::vector<DrawCall> draws;
        Drawable::Collect(camera.Get(), draws);
        return draws;
    }
};

TEST_F(AfterImages, DriftAndFadeInRealTimeWhileTheGameIsPaused) {
    effect->GetTransform().SetEulerAngles({0, 0, 90});
    effect->_InitialVelocity = Axis::Right;
    effect->_UseLocalDirection = true;
    StepFrames(2, 0.25);
    Time::SetScale(0);
    StepFrames(2, 0.25);
    ASSERT_EQ(Draws().size(), 2);
    // The older image was taken in the first frame and is three frames old: 0.75 along the turned
    // X axis, with a quarter of its alpha left. Two of those frames ran at time scale 0, which
    // stops new images but not the ageing.
    EXPECT_THAT(Vector3(Draws()[1].ObjectToWorld[3]), IsNear(Vector3(0, 0.75f, 0)));
    EXPECT_THAT(Draws()[1].Look->GetColor("_Color"), IsNear(Green.WithAlpha(0.25f)));
    EXPECT_EQ(effect->_EffectMat->GetColor("_Color"), Green);
    StepFrames(3, 0.25);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(AfterImages, AreTakenOnlyWithADurationALifeAndACount) {
    // Half a second has room for two images a quarter apart. With five seconds, all four frames
    // leave one, and the oldest is then 0.75 old and still alive.
    const struct {
        float duration, fadeTime;
        int maxCount;
        size_t draws;
    } cases[] = {{0, 1, 4, 0}, {5, 0, 4, 0}, {5, 1, 0, 0}, {5, 1, -1, 0}, {0.5f, 1, 4, 2}, {5, 1, 4, 4}};
    for (const auto& [duration, fadeTime, maxCount, draws] : cases) {
        // Disabling drops the images, and enabling starts the duration afresh. Without this the
        // 0.5 case would already have run out.
        effect->SetEnabled(false);
        EXPECT_TRUE(Draws().empty());
        effect->_Duration = duration;
        effect->_FadeTime = fadeTime;
        effect->MaxCount = maxCount;
        effect->SetEnabled(true);
        StepFrames(4, 0.25);
        EXPECT_EQ(Draws().size(), draws) << duration << " " << fadeTime << " " << maxCount;
    }
}

TEST_F(AfterImages, KeepThePoseAndAreDrawnWhereTheModelWas) {
    OpenDisplay();
    const auto model = effect->GetComponent<SkinnedMeshRenderer>();
    const auto bone = SceneObject::Create("bone");
    model->Bones = {bone->GetTransform()};
    model->SharedMesh->BoneWeights.resize(4);
    // An identity bind pose makes the bone's position the offset of the quad, so moving the bone
    // shifts the picture while the object stays put.
    model->SharedMesh->BindPoses = {Matrix4(1)};

    bone->GetTransform().SetPosition({-1, 0, 0});
    StepFrames(1, 0.25);
    bone->GetTransform().SetPosition({1, 0, 0});
    StepFrames(1, 0.25);
    const auto picture = DrawFrame();
    // The left image is a quarter of a second older and so fainter. Had the images shared the live
    // pose, both would lie on the right.
    EXPECT_NEAR(picture->GetPixel(32, 64).g, 0.73f, 0.02f);
    EXPECT_NEAR(picture->GetPixel(96, 64).g, 0.98f, 0.02f);
    EXPECT_EQ(picture->GetPixel(64, 64).g, 0);
}

}  // namespace
