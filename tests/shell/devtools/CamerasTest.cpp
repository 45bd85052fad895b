#include "Keys.h"
#include "engine/base/Application.h"
#include "engine/gfx/pipeline/RenderPipeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "shell/devtools/FlyCameras.h"
#include "shell/devtools/MirroGround.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;

namespace {

Ref<Camera> AddMainCamera() {
    const auto camera = AddCamera();
    camera->Owner().SetTag("MainCamera");
    return camera;
}

/// By mouse-axis units, in the next frame.
void MoveMouse(Vector2 axes) {
    Input::ReportMouseMove({}, axes * 10.0f);
}

TEST(Mirror, HoldsTheFishLayerUpsideDownAndNothingElse) {
    OpenDisplay();
    AddMainCamera()->BackgroundColor = Blue;
    const auto addFish = [](Vector3 position, Color color, const std::string& shader) {
        AddQuad(position, color, shader)->Owner().SetLayer(Layers::IndexOf("Fish3D"));
    };
    addFish({-1, 1.5f, 0}, Red, "Unlit");
    addFish({-1, 0.5f, 0}, Green, "Unlit");
    addFish({-1, 1.5f, 1}, Blue, "Transparent");  // Drawn last, but behind the red one.
    AddQuad({1, 1, 0}, Green);
    const auto mirror = Spawn<MirroGround>();

    const auto screen = DrawFrame();
    EXPECT_THAT(screen->GetPixel(32, 112), IsNear(Red));
    EXPECT_THAT(screen->GetPixel(32, 16), IsNear(Blue));
    EXPECT_FALSE(RenderPipeline::InvertCulling());

    ASSERT_EQ(ShaderGlobals().GetTexture("_ReflectRT"), mirror->reflectRT);
    const auto reflection = ReadPixels(*mirror->reflectRT);
    EXPECT_THAT(reflection->GetPixel(16, 8), IsNear(Red));
    EXPECT_THAT(reflection->GetPixel(16, 24), IsNear(Green));
    EXPECT_EQ(CountPixelsUnlike(*reflection, Color::Clear(), {0, 0, 64, 64}), 2 * 16 * 16);

    mirror->T = {2, 2, 0};  // Applied after the scale: a mirror at height 1, and a shift to the right.
    DrawFrame();
    EXPECT_THAT(ReadPixels(*mirror->reflectRT)->GetPixel(48, 40), IsNear(Red));
}

TEST(Mirror, SizesItsTextureByTheMainCamera) {
    const struct {
        Vector2Int screen;
        ReflectSize share;
        Vector2Int texture;
    } cases[] = {
        {{1920, 1080}, ReflectSize::full, {1920, 1080}},
        {{1920, 1080}, ReflectSize::Eighth, {240, 135}},
        {{3, 10}, ReflectSize::Quater, {1, 2}},
        {{80, 40}, ReflectSize(9), {20, 10}},
    };
    AddMainCamera();
    const auto mirror = Spawn<MirroGround>();
    for (const auto& [screen, share, texture] : cases) {
        Screen::SetSize(screen);
        mirror->ReflectionSize = share;
        mirror->CreateReflectResources();
        EXPECT_EQ(mirror->reflectRT->Size(), texture);
    }
}

TEST(Mirror, TakesOverACameraButNeverOneThatIsGoing) {
    const auto standing = Spawn<Camera>("ReflectCamera");
    const auto mirror = Spawn<MirroGround>();
    EXPECT_EQ(mirror->reflectCamera, standing);

    mirror->SetEnabled(false);
    mirror->SetEnabled(true);
    EXPECT_TRUE(standing);
    StepFrames();
    EXPECT_FALSE(standing);
    EXPECT_TRUE(mirror->reflectCamera);

    Application::SetPlaying(false);
    mirror->SetEnabled(false);
    EXPECT_FALSE(Scene::Find("ReflectCamera"));
}

TEST(Mirror, LeavesNothingBehindWhenDisabled) {
    OpenDisplay();
    const auto mirror = Spawn<MirroGround>();
    const std::weak_ptr texture = mirror->reflectRT;
    DrawFrame();
    ASSERT_TRUE(RenderPipeline::InvertCulling());  // Its camera was the last to be drawn.

    mirror->SetEnabled(false);
    DrawFrame();
    EXPECT_FALSE(RenderPipeline::InvertCulling());
    EXPECT_TRUE(RenderPipeline::BeginCameraRendering().IsEmpty());
    EXPECT_TRUE(Camera::All().empty());
    EXPECT_TRUE(texture.expired());
}

TEST(CameraControl, FliesAlongItsOwnAxesByTheFrame) {
    using enum KeyCode;
    Transform& pose = Spawn<CameraControl>()->GetTransform();
    pose.SetEulerAngles({0, 90, 0});
    const auto move = [&](std::initializer_list<KeyCode> keys) {
        pose.SetPosition({});
        Press(keys);
        StepFrames();
        return pose.Position();
    };
    EXPECT_THAT(move({W, D, Space}), IsNear(Vector3(0.3, 0.3, -0.3)));
    EXPECT_THAT(move({S, A, LeftControl}), IsNear(Vector3(-0.3, -0.3, 0.3)));
    EXPECT_THAT(move({W, LeftShift}), IsNear(Vector3(0.6, 0, 0)));
    EXPECT_THAT(move({W, MouseRight}), IsNear(Vector3(0.6, 0, 0)));
}

TEST(CameraControl, FollowsTheMouseUntilTheFrameAfterAltFreesIt) {
    const Transform& pose = Spawn<CameraControl>()->GetTransform();
    MoveMouse({20, -10});
    StepFrames();
    EXPECT_THAT(pose.Forward(), IsNear(FromEuler({5, 10, 0}) * Axis::Forward));
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockMode(), CursorLockMode::Confined);

    Input::ReportKey(KeyCode::LeftAlt, true);
    for (int frame = 0; frame < 3; ++frame) {
        MoveMouse({20, 0});
        StepFrames();
    }
    EXPECT_THAT(pose.Forward(), IsNear(FromEuler({5, 20, 0}) * Axis::Forward));
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockMode(), CursorLockMode::None);
}

TEST(FreeCamera, TurnsOnlyUnderTheRightButtonAndNeverOverTheTop) {
    Transform& pose = Spawn<RuntimeFreeCamera>()->GetTransform();
    const auto looks = [](float pitch, float yaw) { return IsNear(FromEuler({pitch, yaw, 0}) * Axis::Forward, 1e-3f); };
    pose.SetEulerAngles({-10, 30, 0});
    MoveMouse({9, 9});
    StepFrames();
    Input::ReportKey(KeyCode::MouseRight, true);
    MoveMouse({9, 9});
    StepFrames(60);
    EXPECT_THAT(pose.Forward(), looks(-10, 30));
    EXPECT_EQ(Cursor::LockMode(), CursorLockMode::Locked);

    MoveMouse({25, 0});
    StepFrames(1, 0.08);
    EXPECT_THAT(pose.EulerAngles().y, testing::FloatNear(30 + 50 * 0.632f, 0.1f));
    MoveMouse({0, 500});
    StepFrames(60);
    EXPECT_THAT(pose.Forward(), looks(-89, 80));

    Tap(KeyCode::Escape);
    MoveMouse({0, -20});
    StepFrames(9);
    EXPECT_THAT(pose.Forward(), looks(-89, 80));
    EXPECT_TRUE(Cursor::Visible());
}

TEST(FreeCamera, GlidesAtOneSpeedInAnyDirectionAndStopsDeadOnRelease) {
    const Transform& pose = Spawn<RuntimeFreeCamera>()->GetTransform();
    Input::ReportKey(KeyCode::MouseRight, true);
    Press({KeyCode::W, KeyCode::E, KeyCode::LeftShift});
    StepFrames(60);
    const Vector3 first = Normalized(Vector3(0, 1, 1)) * (5.0f * 3 / 60);
    EXPECT_THAT(pose.Position(), IsNear(first));

    Press({KeyCode::A});
    Input::ReportKey(KeyCode::MouseRight, false);
    StepFrames(60);
    EXPECT_THAT(pose.Position(), IsNear(first - Vector3(5.0f / 60 * 0.188f, 0, 0)));
    EXPECT_EQ(Cursor::LockMode(), CursorLockMode::None);
}

}  // namespace
