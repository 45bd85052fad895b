/*
 * Checks small components that feed the quality level, the clock, the screen or the scene into
 * materials, transforms and object visibility. Each test builds its objects from JSON or with
 * Spawn, lets the components run, and then reads back material properties, positions or the pixels
 * of a drawn frame. Preferences, the screen size and the shader globals are shared state reached
 * through static calls, so the order of setting, stepping and reading matters.
 */
#include <gmock/gmock.h>

#include "engine/base/Preferences.h"
#include "engine/scene/Duplicate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "shell/core/EventCenter.h"
#include "shell/render/feeders/EffectMaterialPropertyAlert.h"
#include "shell/render/feeders/Followers.h"
#include "shell/render/feeders/ScanLight.h"
#include "shell/render/feeders/SystemTimeGlobalSetting.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::FloatNear, testing::Pointwise, testing::SizeIs;

// Both preference keys get the same level and both events are sent, so one table serves the two
// components. Level 1 shows the middle object and the rich one, and level 2 adds the high one.
// Level 5 hides everything, just as 0 does.
TEST(QualitySwitches, FollowTheStoredLevels) {
    Instantiate(R"({"components": [{"type": "EffectView", "QualityMiddle": "./middle", "QualityHigh": "./high"}],
        "children": [{"name": "middle"}, {"name": "high"},
            {"name": "rich", "components": [{"type": "Fish.QualityLevelController", "LowLevel": false}]}]})");
    // Scene::Find gives nothing for a switched-off object, so a name that is found stands for a
    // visible one.
    const auto shown = [] { return std::array{!!Scene::Find("middle"), !!Scene::Find("high"), !!Scene::Find("rich")}; };
    EXPECT_THAT(shown(), ElementsAre(false, false, true));

    const std::pair<int, std::array<bool, 3>> steps[] = {
        {2, {true, true, true}}, {0, {false, false, false}}, {5, {false, false, false}}, {1, {true, false, true}}};
    for (const auto& [level, expected] : steps) {
        Preferences::SetInt("KEY_FISH_QUALITY_LEVEL", level);
        Preferences::SetInt("QUALITY_LEVEL_KEY", level);
        EventCenter::Trigger("QUALITY_LEVEL_CHANGE");
        EventCenter::Trigger("EVT_game_quality_change");
        EXPECT_EQ(shown(), expected) << level;
    }
}

TEST(EffectMaterialPropertyAlert, DimsOneLayerAndLeavesTheOthers) {
    // A layer index below zero means full brightness, and that is the default; any other index
    // picks a factor from the global array. The pixel therefore shows the factor itself.
    const auto dimmable = std::make_shared<Shader>(R"(
#pragma property float _FinalColorFactorIndex -1
#include "Textured.glsl"
uniform float _FinalColorFactorArray[3];
#ifdef FRAGMENT
void main() { fragColor = vec4(_FinalColorFactorIndex < 0.0 ? 1.0 : _FinalColorFactorArray[int(_FinalColorFactorIndex)]); }
#endif)",
                                                   "test");
    AddCamera();
    const auto room = AddQuad({-1.2f, 0, 0}, Red), fish = AddQuad({}, Red), masked = AddQuad({1.2f, 0, 0}, Red);
    room->SharedMaterial()->SetShader(dimmable);
    // All three quads share one material but must end with different brightness, so the layer
    // index has to be held per renderer.
    fish->SetSharedMaterial(room->SharedMaterial());
    masked->SetSharedMaterial(room->SharedMaterial());
    const auto alert = room->Owner().AddComponent<EffectMaterialPropertyAlert>();
    alert->isScene = true;
    alert->Factors = {0.5f, 0.25f, 0.75f};
    StepFrames();

    // No fish number can be read from the quad's first name, and layer 3 is past the three
    // factors; both are refused with an exception.
    EXPECT_THROW(alert->ChangeColorFish(fish->Owner()), FormatError);
    EXPECT_THROW(alert->ChangeFactorWithLayer(3, 1), OutOfRangeError);
    fish->Owner().SetName("fish_10023_2");
    masked->Owner().SetName("fish_29001");
    // fish_10023_2 lands on layer 1 with 0.25 and fish_29001 on layer 2 with 0.75, while the room
    // is on layer 0 with 0.5.
    alert->ChangeColorFish(fish->Owner());
    alert->ChangeColorFish(masked->Owner());

    const auto brightness = [] {
        const auto picture = DrawFrame();
        // A unit is 32 pixels and the middle is at 64, so x = -1.2 falls at 25.6 and x = 1.2 at
        // 102.4.
        return std::vector{picture->GetPixel(25, 64).r, picture->GetPixel(64, 64).r, picture->GetPixel(102, 64).r};
    };
    const auto are = [](std::vector<float> expected) { return Pointwise(FloatNear(0.01f), expected); };
    EXPECT_THAT(brightness(), are({0.5f, 0.25f, 0.75f}));
    // Only layer 1 goes back to 1; the fish on layer 2 keeps its 0.75.
    alert->RecoverFishColor();
    EXPECT_THAT(brightness(), are({0.5f, 1, 0.75f}));
    // The argument is a layer: the room now takes factor 2, which is 0.75, in place of factor 0.
    alert->ChangeColorScene(2);
    EXPECT_THAT(brightness(), are({0.75f, 1, 0.75f}));
    alert->RecoverColorAll();
    EXPECT_THAT(brightness(), are({1, 1, 1}));
    alert->SetEnabled(false);
    EXPECT_THAT(ShaderGlobals().GetFloatArray("_FinalColorFactorArray"), ElementsAre(1, 1, 1));
}

TEST(ScanLight, ShowsItsMaskAndPointsAtTheTargetWithoutDividingByZero) {
    const LogCapture log;
    // With no scene camera to find, the control has to warn once and carry on.
    Spawn<ScanLightMaskControl>();
    StepFrames();
    EXPECT_THAT(log.Warnings(), ElementsAre("Can not found camera object with tag : CameraScene"));

    Screen::SetSize({200, 100});
    Instantiate(
        R"({"tag": "CameraFish", "position": [7, 7, 7], "components": [{"type": "Camera", "fieldOfView": 90}]})");
    // With a field of view of 90 and an aspect of 2, a point at x = 4 and depth 4 lies at 4 / (4 *
    // 2) = 0.5 of the half width, which is 0.75 across the screen. The expected value counts from
    // the origin, although the camera is placed at (7, 7, 7).
    Transform& target = Instantiate(R"({"tag": "ScanLightTarget", "position": [4, 0, 4]})")->GetTransform();
    Instantiate(R"({"tag": "CameraScene", "children": [{"name": "maskScene", "active": false,
        "components": [{"type": "MeshRenderer", "material": {}}, {"type": "ScreenPointCalculate"}]}]})");
    const auto control = Spawn<ScanLightMaskControl>();

    // The second round sees the target at depth 0, where the division has no result; the last
    // position must stay in the material.
    for (int round = 0; round < 2; ++round) {
        StepFrames(2);
        const auto material = Scene::Find("maskScene")->GetComponent<Renderer>()->SharedMaterial();
        EXPECT_THAT(material->GetVector("_LightProScreenPos"), IsNear(Vector4(0.75f, 0.5f, 1, 1), 0.01f));
        EXPECT_EQ(material->GetFloat("_CameraAspect"), 2);
        target.SetPosition({4, 0, 0});
    }
    DestroyImmediate(control);
    EXPECT_FALSE(Scene::Find("maskScene"));
}

TEST(SystemTimeGlobalSetting, TakesANewSnapshotEachTimeItIsEnabled) {
    const LogCapture log;
    Spawn<SystemTimeGlobalSetting>();
    // One error comes from the component without renderers and one from the list that holds just a
    // null.
    Instantiate(R"({"components": [{"type": "SystemTimeGlobalSetting", "_renders": [null]}]})");
    EXPECT_THAT(log.Errors(), SizeIs(2));

    const auto setting = Instantiate(R"({"components": [{"type": "MeshRenderer", "material": {}},
        {"type": "SystemTimeGlobalSetting", "_renders": ["."]}]})")
                             ->GetComponent<SystemTimeGlobalSetting>();
    const auto material = setting->GetComponent<Renderer>()->SharedMaterial();
    // Eight frames of 0.25 s bring the clock to 2 s, but the material keeps the values taken at
    // time 0, because running frames do not refresh them.
    StepFrames(8, 0.25);
    EXPECT_EQ(material->GetVector("_Time_Curr"), Vector4());

    setting->SetEnabled(false);
    EXPECT_FALSE(material->IsKeywordEnabled("_RELATIVETIME_ON"));
    setting->SetEnabled(true);
    EXPECT_TRUE(material->IsKeywordEnabled("_RELATIVETIME_ON"));
    // At t = 2 the vector is t/20, t, 2t, 3t. The sines below are those of t/8, t/4, t/2 and t,
    // and the y of the delta is 1 / 0.25 = 4.
    EXPECT_THAT(material->GetVector("_Time_Curr"), IsNear(Vector4(0.1f, 2, 4, 6)));
    EXPECT_THAT(material->GetVector("_SinTime_Curr"), IsNear(Vector4(0.2474f, 0.4794f, 0.8415f, 0.9093f), 1e-3f));
    EXPECT_EQ(material->GetVector("orvex_DeltaTime_Curr").y, 4);
    EXPECT_THAT(setting->Materials(), SizeIs(1));
}

// The copy is enabled at 2 s and takes its snapshot then. If its list still pointed at the
// original's renderer, those values would land in the original's material, which has to stay at
// zero.
TEST(SystemTimeGlobalSetting, ACopyFeedsItsOwnRenderers) {
    const auto original = Instantiate(R"({"components": [{"type": "MeshRenderer", "material": {}},
        {"type": "SystemTimeGlobalSetting", "_renders": ["."]}]})");
    StepFrames(8, 0.25);

    const auto copy = Duplicate(*original);
    EXPECT_THAT(copy->GetComponent<Renderer>()->SharedMaterial()->GetVector("_Time_Curr"),
                IsNear(Vector4(0.1f, 2, 4, 6)));
    EXPECT_EQ(original->GetComponent<Renderer>()->SharedMaterial()->GetVector("_Time_Curr"), Vector4());
}

// The lead is a child one unit away from the object that follows it, so each frame carries both
// one unit further: 1, 2, 3. Its quarter turn must not be taken over, or the next step would point
// another way.
TEST(Feeders, WriteAndFollowEveryFrame) {
    const auto object = Instantiate(R"({"children": [{"name": "lead", "position": [1, 0, 0], "rotation": [0, 90, 0]}],
        "components": [{"type": "SkinnedMeshRenderer", "material": {}},
            {"type": "LitCustomPropertyPick", "_rimPower": 3, "_viewPosOffset": [1, 2, 3, 0]},
            {"type": "GameObjectBinding", "BindingTarget": "./lead", "BindingPosition": true}]})");
    StepFrames(3);

    const auto material = object->GetComponent<Renderer>()->SharedMaterial();
    EXPECT_EQ(material->GetFloat("_RimPower"), 3);
    // The w of 0 in the settings comes out as 1.
    EXPECT_EQ(material->GetVector("_ViewPosOffset"), Vector4(1, 2, 3, 1));
    EXPECT_THAT(object->GetTransform().Position(), IsNear(Vector3(3, 0, 0)));
}

// The reference shape is 16:9. At 2340 x 1080 the width is stretched by 2.1667 / 1.7778 = 1.21875,
// and at 4:3 the height by 4/3. Two frames are stepped, so a scale applied in both would show as
// its square.
TEST(ParticleScreenAdapter, StretchesOnceToCoverTheScreen) {
    const std::pair<Vector2Int, Vector3> cases[] = {
        {{2340, 1080}, {1.21875f, 1, 1}}, {{1440, 1080}, {1, 4.0f / 3, 1}}, {{1280, 720}, {1, 1, 1}}};
    for (const auto& [screen, scale] : cases) {
        Screen::SetSize(screen);
        const auto adapter = Spawn<ParticleScreenAdapter>();
        StepFrames(2);
        EXPECT_THAT(adapter->GetTransform().LocalScale(), IsNear(scale));
    }
}
