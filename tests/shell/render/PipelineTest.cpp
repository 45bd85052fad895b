/*
 * Draws whole frames through the custom render pipeline and checks the pictures and the textures
 * that its passes leave behind. Most scenes are a camera and a few one-unit quads, which cover 32
 * pixels each way in a 128 pixel picture, so a position maps directly to a pixel. Register,
 * AddOverlay and UiCamera build the usual setups, ReadGlobal fetches a texture published to the
 * shaders, and Marks records which renderer each camera got. The switches on BlitPass and Pipeline
 * are static, so they must be set before the frame that is to see them.
 */
#include <gmock/gmock.h>

#include "engine/base/Application.h"
#include "shell/render/feeders/QualitySwitches.h"
#include "shell/render/pipeline/CharactorOutlineProcessController.h"
#include "shell/render/pipeline/KplRenderPipeline.h"
#include "shell/render/pipeline/KplRenderer.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::HasSubstr;
using Pipeline = KplRenderPipeline;

namespace {

// Null means that no render texture stands under the name, whether nothing was set or the texture
// is of another kind. Tests use this to tell that a capture did not take place.
std::shared_ptr<Texture2D> ReadGlobal(const char* name) {
    const auto texture = std::dynamic_pointer_cast<RenderTexture>(ShaderGlobals().GetTexture(name));
    return texture ? ReadPixels(*texture) : nullptr;
}

Ref<CharactorOutlineProcessController> Register(Ref<Renderer> character) {
    // The quality controller has to be there first: added without one, the outline controller ends
    // up disabled, as the grab test shows.
    character->Owner().AddComponent<Fish::QualityLevelController>();
    const auto controller = character->Owner().AddComponent<CharactorOutlineProcessController>();
    // The leading null checks that an empty list entry is passed over.
    controller->rendererList = {nullptr, character};
    controller->IsRTRender = true;
    return controller;
}

Ref<Camera> AddOverlay(Camera& base) {
    const auto overlay = base.Stack.emplace_back(AddCamera());
    overlay->RenderType = CameraRenderType::Overlay;
    overlay->CullingMask = LayerMask::Only("UI");
    return overlay;
}

/// A red square in the scene, and a green one before a UI camera.
class UiCamera : public testing::Test {
protected:
    // The base camera sees Default and the overlay sees UI, so the red quad comes from one camera
    // and the green from the other. SuperCameraIndex 0 names the first overlay in the stack as the
    // UI camera.
    UiCamera() {
        base->CullingMask = LayerMask::Only("Default");
        AddOverlay(*base);
        ui->Owner().SetLayer(Layers::IndexOf("UI"));
        Spawn<CustomKplFeature>()->EnableCustomKpl = true;
        Pipeline::SuperCameraIndex = 0;
    }

    Ref<Camera> base = AddCamera();
    Ref<MeshRenderer> scene = AddQuad({-1, -1, 0}, Red), ui = AddQuad({-1, 1, 0}, Green);
};

/// Writes down each camera as its renderer's index, with N if it precedes the UI and U if it draws it.
struct Marks final : RendererFeature {
    void Create() override {}
    // Runs once for each camera drawn, so the text lists the cameras in drawing order. An index of
    // -1 is the default renderer.
    void AddRenderPasses(CameraRenderer&, RenderingData& data) override {
        const auto flags = KplCameraFlags::Of(data);
        text += fmt::format("{}{}{} ", data.View->RendererIndex, flags.NextIsUICamera ? "N" : "",
                            flags.CurrentIsUICamera ? "U" : "");
    }

    std::string text;
};

}  // namespace

TEST(CharactorGrab, HoldsTheFirstRegisteredSilhouetteAtHalfSize) {
    // Half of 129 is rounded down to 64. In the half-size texture the left quad is 16 pixels wide
    // with its middle at (16, 32), which gives the rectangle 8, 24, 16, 16.
    OpenDisplay({129, 129});
    const auto camera = AddCamera();
    const auto left = AddQuad({-1, 0, 0}, Blue), right = AddQuad({1, 0, 0}, Blue);
    EXPECT_FALSE(left->Owner().AddComponent<CharactorOutlineProcessController>()->Enabled());
    DrawFrame();
    EXPECT_FALSE(ReadGlobal("_CharactorGrabRT"));

    Register(left);
    const auto second = Register(right);
    // The silhouettes go into the texture alone; on the screen the quad stays blue.
    EXPECT_THAT(DrawFrame()->GetPixel(96, 64), IsNear(Blue));
    auto grab = ReadGlobal("_CharactorGrabRT");
    ASSERT_EQ(grab->Size(), Vector2Int(64, 64));
    EXPECT_EQ(CountPixelsUnlike(*grab, Red, {8, 24, 16, 16}), 0);
    // Exactly one quad's area differs from black, so the second controller, though registered, has
    // added nothing.
    EXPECT_EQ(CountPixelsUnlike(*grab, Color::Black(), {0, 0, 64, 64}), 16 * 16);

    // In a stack the target camera counts, and the overlay, which has no controller, leaves the texture alone.
    AddOverlay(*camera);
    second->targetCamera = camera;
    DrawFrame();
    grab = ReadGlobal("_CharactorGrabRT");
    EXPECT_THAT(grab->GetPixel(16, 32), IsNear(Color::Black()));
    EXPECT_THAT(grab->GetPixel(48, 32), IsNear(Red));
}

// Both quads reach the screen, but renderer 1 grabs after the transparent one is drawn and
// renderer 2 before it, where its place is still black.
TEST(GrabPostTexture, HoldsTheSceneAsItIsAtTheInjectionPoint) {
    const auto camera = AddCamera();
    AddQuad({-1, 1, 0}, Red);
    AddQuad({1, 1, 0}, Green, "Transparent");

    for (const auto& [renderer, transparent] : {std::pair(1, Green), std::pair(2, Color::Black())}) {
        camera->RendererIndex = renderer;
        EXPECT_THAT(DrawFrame()->GetPixel(96, 96), IsNear(Green));
        const auto grab = ReadGlobal("_GrabPostTexture");
        EXPECT_THAT(grab->GetPixel(32, 96), IsNear(Red));
        EXPECT_THAT(grab->GetPixel(96, 96), IsNear(transparent));
    }
}

TEST(DepthCapture, OrdersTwoObjectsForACameraThatAsks) {
    const auto camera = AddCamera();
    // With planes at 5 and 15, the depth is (distance - 5) / 10. The quads are 7.5 and 12.5 away,
    // hence 0.25 and 0.75; a pixel with nothing in it holds 1.
    camera->NearClipPlane = 5;
    camera->FarClipPlane = 15;
    AddQuad({-1, 0, -2.5f}, Red);
    AddQuad({1, 0, 2.5f}, Red);
    const auto settings = camera->Owner().AddComponent<KplAdditionalCameraData>();
    DrawFrame();
    EXPECT_FALSE(ReadGlobal(KplRenderer::CapturedDepthName));

    settings->SetRequiresDepthTexture_Custom(true);
    DrawFrame();
    const auto depth = ReadGlobal(KplRenderer::CapturedDepthName);
    EXPECT_NEAR(depth->GetPixel(32, 64).r, 0.25f, 0.01f);
    EXPECT_NEAR(depth->GetPixel(96, 64).r, 0.75f, 0.01f);
    EXPECT_EQ(depth->GetPixel(64, 64).r, 1);
}

TEST_F(UiCamera, MovesOverAStoredPictureWhileTheCacheIsOn) {
    BlitPass::UseCacheRT = true;
    EXPECT_THAT(DrawFrame()->GetPixel(32, 32), IsNear(Red)) << "nothing is stored yet";

    // This asks for a single store, and the frame that makes it clears the flag.
    BlitPass::NeedCacheRT = true;
    DrawFrame();
    EXPECT_FALSE(BlitPass::NeedCacheRT);
    scene->GetTransform().SetPosition({1, -1, 0});
    ui->GetTransform().SetPosition({1, 1, 0});
    auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(32, 32), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(96, 96), IsNear(Green));
    // The area of exactly two quads: neither the red quad's new place nor the green one's old
    // place may show.
    EXPECT_EQ(CountPixelsUnlike(*picture, Color::Black(), {0, 0, 128, 128}), 2 * 32 * 32);

    BlitPass::UseCacheRT = false;
    EXPECT_THAT(DrawFrame()->GetPixel(96, 32), IsNear(Red));
}

TEST_F(UiCamera, DrawsIntoABufferOfTheRenderScale) {
    const LogCapture log;
    BlitPass::RenderScale = 0.3f;
    const auto picture = DrawFrame();
    EXPECT_THAT(picture->GetPixel(32, 32), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(32, 96), IsNear(Green));
    const auto buffer = ReadPixels(*BlitPass::ColorBufferSystem().Colors);
    // 128 * 0.3 = 38.4 is cut to 38, and the green middle at (32, 96) moves to (9.6, 28.8). The UI
    // is drawn into the small buffer too.
    EXPECT_EQ(buffer->Size(), Vector2Int(38, 38));
    EXPECT_THAT(buffer->GetPixel(9, 28), IsNear(Green));

    // A scale of 0 leaves no size for a buffer; the frame logs one error and does not throw.
    BlitPass::RenderScale = 0;
    DrawFrame();
    EXPECT_THAT(log.Errors(), ElementsAre("bliterror camera False Screen"));
}

TEST_F(UiCamera, SaysThatItsMaterialIsMissing) {
    const LogCapture log;
    dynamic_cast<KplRenderer&>(*Pipeline::Current()->Renderers[0]).m_BlitMaterial = nullptr;
    DrawFrame();
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("BlitPass render pass will not execute")));

    // The pass does not run without its material, so the request stays open.
    BlitPass::NeedCacheRT = true;
    DrawFrame();
    EXPECT_TRUE(BlitPass::NeedCacheRT);
    // The same error in the frames that follow is counted, and written again with its count a second later.
    StepFrames(60);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("more times before this one")));
}

TEST_F(UiCamera, MakesNothingNewOnTheDeviceInASteadyFrame) {
    base->RendererIndex = 1;
    Register(scene)->targetCamera = base;
    Pipeline::CurrentAsset()->captureDepthTextureCustom = true;
    BlitPass::NeedCacheRT = BlitPass::UseCacheRT = true;
    BlitPass::RenderScale = 0.5f;
    // The first frame may create textures and buffers; the frames after it have to reuse them. The
    // growing count of draw calls shows that those frames did draw.
    DrawFrame();

    const auto before = Device::Current()->Statistics();
    StepFrames(3);
    EXPECT_EQ(Device::Current()->Statistics().ObjectsCreated, before.ObjectsCreated);
    EXPECT_GT(Device::Current()->Statistics().DrawCalls, before.DrawCalls);
}

TEST(KplRenderPipeline, MarksTheCamerasOfAStack) {
    enum Twist { None, Lod, SwitchedOff, Editing, IntoTexture };
    // Take "402" with super 1 and preSuper 0: the overlay before the UI changes from renderer 4 to
    // 0 and gets N, the UI camera changes from 0 to 4 and gets U, and the one after it keeps 2 but
    // counts as UI as well. In the cases without a UI camera, renderer 4 is replaced by 0 and the
    // default stays -1.
    const struct {
        std::string_view overlays;  ///< The renderer of each, "d" for the default; "-" is disabled and "x" destroyed.
        int super, preSuper;
        Twist twist;
        std::string_view marks;
    } cases[] = {
        {"d", 0, -1, None, "-1N 4U "},     {"dd", 0, -1, None, "-1 4U 4U "}, {"dd", 0, -1, Lod, "-1N 4U 4U "},
        {"-d", 1, -1, None, "-1 4U "},     {"-d", 1, -1, Lod, "-1N 4U "},    {"402", 1, 0, None, "-1 0N 4U 2U "},
        {"-", 0, -1, None, "-1 "},         {"4", -1, -1, Lod, "-1 0 "},      {"dx", 0, 0, None, "-1 -1 "},
        {"4", 0, 0, SwitchedOff, "-1 0 "}, {"d", 0, 0, Editing, "-1 -1 "},   {"d", 0, 0, IntoTexture, "-1 -1 "},
    };
    const auto marks = std::make_shared<Marks>();
    // One recorder is shared by all renderers, so the drawing order is kept whichever of them a
    // camera uses.
    for (const auto& renderer : Pipeline::Current()->Renderers) {
        renderer->AddFeature(marks);
    }

    for (const auto& c : cases) {
        const auto base = AddCamera();
        for (const char kind : c.overlays) {
            const auto overlay = AddOverlay(*base);
            if (std::isdigit(kind)) overlay->RendererIndex = kind - '0';
            // A disabled overlay isn't drawn but keeps its place in the count: in "-d" the UI
            // camera is still number 1.
            overlay->SetEnabled(kind != '-');
            if (kind == 'x') DestroyImmediate(overlay);
        }
        Pipeline::EnableCustomKpl = c.twist != SwitchedOff;
        Pipeline::CameraLodMode = c.twist == Lod;
        Pipeline::SuperCameraIndex = c.super;
        Pipeline::PreSuperCameraIndex = c.preSuper;
        Application::SetPlaying(c.twist != Editing);
        if (c.twist == IntoTexture) base->TargetTexture = std::make_shared<RenderTexture>();

        DrawFrame();
        // Taking the text also empties it for the next case.
        EXPECT_EQ(std::exchange(marks->text, {}), c.marks) << "case " << &c - cases;
        DestroyImmediate(base);
    }
}
