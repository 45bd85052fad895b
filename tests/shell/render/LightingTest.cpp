/*
 * Checks how lights, shadows and baked lightmaps reach materials, the render pipeline and
 * renderers, and what remains when a component is disabled or destroyed. Objects are built from
 * JSON, a frame is stepped where the work waits for one, and results are read from material
 * properties, the pipeline's shadow distance or the list given by Lightmaps(). That list and the
 * current pipeline are shared between objects, so several tests turn on what happens when one of
 * several users leaves.
 */
#include <gmock/gmock.h>

#include "engine/base/Preferences.h"
#include "engine/scene/Scene.h"
#include "shell/render/lighting/CustomMainLight.h"
#include "shell/render/lighting/LightController.h"
#include "shell/render/lighting/PrefabLightmap.h"
#include "shell/render/lighting/Shadows.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs;

namespace {

// The picture goes both into the component's own list and into the renderer's record. The index
// points into that list of one, so 1 already leads past it. Doubled braces are fmt's escape for
// plain ones.
Ref<Renderer> AddLightmapped(const std::string& picture, int index = 0) {
    return Instantiate(fmt::format(R"({{"components": [{{"type": "MeshRenderer"}}, {{"type": "PrefabLightmap",
        "lightmapColor": ["{0}"], "m_RendererInfo": [{{"renderer": ".", "lightmapIndex": {1}, "lightMapColor": "{0}"}}]}}]}})",
                                   picture, index))
        ->GetComponent<Renderer>();
}

}  // namespace

TEST(CustomMainLight, FeedsATaggedLightWhileEnabled) {
    // A quarter turn about y swings the forward axis from +z to +x, which is the expected
    // direction. The color is multiplied by the intensity together with its alpha, (1, 0.5, 0, 1)
    // * 2 = (2, 1, 0, 2), and the layer mask keeps its sign.
    Instantiate(R"({"tag": "Lamp", "position": [5, 5, 5], "rotation": [0, 90, 0], "scale": [3, 3, 3],
        "components": [{"type": "Light", "color": [1, 0.5, 0], "intensity": 2, "renderingLayerMask": -2}]})");
    // The first material slot is null and has to be passed over.
    const auto object = Instantiate(R"({"components": [{"type": "SkinnedMeshRenderer", "materials": [null, {}]},
        {"type": "CustomMainLight", "_lightTag": "Lamp"}]})");
    StepFrames();

    const auto material = object->GetComponent<Renderer>()->SharedMaterials()[1];
    EXPECT_THAT(material->GetVector("_CustomMainLightDir"), IsNear(Vector4(1, 0, 0, 0)));
    EXPECT_EQ(material->GetColor("_CustomMainLightColor"), Color(2, 1, 0, 2));
    EXPECT_EQ(material->GetFloat("_CustomMainLightRenderLayer"), -2);
    EXPECT_EQ(material->GetFloat("_Custom_Main_Light_On"), 1);
    object->SetActive(false);
    EXPECT_EQ(material->GetFloat("_Custom_Main_Light_On"), 0.5f);
}

TEST(ShadowSetting, SetsAndRestoresTheDistanceByQuality) {
    const struct {
        int quality;
        float enabled, disabled;
    } cases[] = {{1, 50, 0}, {3, 15, 20}};
    for (const auto& [quality, enabled, disabled] : cases) {
        Preferences::SetInt("KEY_FISH_QUALITY_LEVEL", quality);
        // Set again in each round, because the distance belongs to the pipeline and outlives the
        // setting. Disabling writes 0 or 20 by the level, not the 50 found before.
        RenderPipeline::Current()->ShadowDistance = 50;
        const auto setting = Spawn<ShadowSetting>();
        EXPECT_EQ(RenderPipeline::Current()->ShadowDistance, enabled);
        setting->SetEnabled(false);
        EXPECT_EQ(RenderPipeline::Current()->ShadowDistance, disabled);
    }
}

TEST(LightManager, KeepsTheLightOffWhileAnySettingAsks) {
    const auto light = Instantiate(R"({"components": [{"type": "Light"}, {"type": "LightManager", "MainLight": "."}]})")
                           ->GetComponent<Light>();
    const char* hiding = R"({"components": [{"type": "ShadowSetting", "hideMainLight": true}]})";
    const auto first = Instantiate(hiding), second = Instantiate(hiding);
    // Switching the first off withdraws its request, but the second still asks, so the light stays
    // dark until that one goes too.
    first->SetActive(false);
    EXPECT_FALSE(light->Enabled());
    DestroyImmediate(second);
    EXPECT_TRUE(light->Enabled());

    // One that goes without a word is dropped in the next frame.
    const auto silent = Spawn<ShadowSetting>();
    // The request is made by hand for a setting whose hideMainLight is not set, so its destruction
    // withdraws nothing; the manager lets go of the dead reference when the frame is stepped.
    LightManager::Instance()->HideMainLight(silent);
    DestroyImmediate(silent);
    EXPECT_FALSE(light->Enabled());
    StepFrames();
    EXPECT_TRUE(light->Enabled());
}

TEST(ShadowCtrl, SwitchesTheUnlitPassForAllUsersOfAMaterial) {
    AddCamera();
    // The quad has no ShadowCtrl of its own. It turns black because it shares the material whose
    // unlit pass is switched off by the component on this other object. The material is handed
    // over after Instantiate, so the switch has to happen later than creation.
    const auto skin = Instantiate(R"({"components": [{"type": "ShadowCtrl"}, {"type": "SkinnedMeshRenderer"}]})");
    skin->GetComponent<Renderer>()->SetSharedMaterial(AddQuad({}, Red)->SharedMaterial());
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Color::Black()));
}

TEST(LightController, WritesTheEntryOfItsSeatAndSkipsWhatTheTableLacks) {
    // Seats count from 1, so seat 2 reads entry 1 of customLightDatas, the one with content.
    // Cannon 6 is not in the table, seat 0 falls before the four entries and seat 5 after them,
    // and subtracting 1 from the lowest int would overflow.
    const struct {
        int cannon, seat;
        bool afterStart, written;
    } cases[] = {{5, 2, false, true},  {5, 2, true, false},  {6, 2, false, false},
                 {5, 0, false, false}, {5, 5, false, false}, {5, INT32_MIN, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto cannon = Instantiate(R"({"components": [
            {"type": "SkinnedMeshRenderer", "materials": [{}, {}, {}]}, {"type": "SkinnedMeshRenderer", "material": {}},
            {"type": "LightController", "m_CannonLightData": {"CannonLightList": [{"CannonID": 5, "customLightDatas": [
                {}, {"customRendererDatas": [{"customMaterialDatas": [
                    {}, {"UseCustomLightVector": true, "CustomMatcapRotValue": 30}]}]}, {}, {}]}]}}]})");
        if (c.afterStart) StepFrames();
        // The data take effect on the first frame; a call made after that frame writes nothing for
        // the seat.
        cannon->GetComponent<LightController>()->InitCannonData(c.cannon, c.seat);
        StepFrames();

        const auto& materials = cannon->GetComponent<Renderer>()->Materials();
        EXPECT_EQ(materials[1]->GetFloat("_UseCustomLightVector"), c.written);
        EXPECT_EQ(materials[1]->GetFloat("_CustomMatcapRotValue"), c.written ? 30 : 0);
        // The table has no entry for the third material. It gets this property only when the first
        // frame passed before a cannon was named.
        EXPECT_EQ(materials[2]->Find("_CustomLightVector") != nullptr, c.afterStart);
        cannon->SetActive(false);
        EXPECT_EQ(materials[1]->GetFloat("_UseCustomLightVector"), 0);
    }
}

TEST(PrefabLightmap, SharesSlotsAndClosesTheGapWhenTheLastUserGoes) {
    const auto first = AddLightmapped("ui/panel.png"), other = AddLightmapped("ui/button.png");
    const auto second = AddLightmapped("ui/panel.png");
    EXPECT_THAT((std::array{first->LightmapIndex, other->LightmapIndex, second->LightmapIndex}), ElementsAre(0, 1, 0));

    // An inactive user still holds its slot, so the list keeps both pictures until this one is
    // destroyed as well.
    second->Owner().SetActive(false);
    DestroyImmediate(first->Owner());
    EXPECT_THAT(Lightmaps(), SizeIs(2));

    DestroyImmediate(second->Owner());
    ASSERT_THAT(Lightmaps(), SizeIs(1));
    // The button moves from slot 1 to slot 0, and its renderer's index has to follow, or it would
    // point past the end of the list.
    EXPECT_EQ(other->LightmapIndex, 0);
    EXPECT_EQ(Lightmaps()[0].LightmapColor->Name(), "button");

    // With its renderer gone, it remembers the slot.
    const auto third = AddLightmapped("ui/panel.png");
    // The owner is fetched first, since it can't be asked of the renderer once that is destroyed.
    const Ref<SceneObject> owner = third->Owner();
    DestroyImmediate(third);
    DestroyImmediate(owner);
    EXPECT_THAT(Lightmaps(), SizeIs(1));
}

TEST(PrefabLightmap, RefusesARecordWithoutItsTexture) {
    const LogCapture log;
    // The record asks for entry 1 of a list of one, so the renderer stays at -1. The empty record
    // below is refused too, and neither leaves a lightmap behind.
    EXPECT_EQ(AddLightmapped("ui/panel.png", 1)->LightmapIndex, -1);
    Instantiate(R"({"components": [{"type": "PrefabLightmap", "m_RendererInfo": [{}]}]})");
    EXPECT_EQ(log.Count("without its texture"), 2);
    EXPECT_THAT(Lightmaps(), IsEmpty());
}
