/*
 * Builds small scenes from JSON and checks what the mini-game adapter components change in them.
 * Part of the work happens as a component wakes, which Instantiate brings about, so the preference
 * and the play state have to be set before the scene is built. The destruction of listed objects
 * is started by Execute and looked at after frames have been stepped.
 */
#include <gmock/gmock.h>

#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/gfx/ParticleSystem.h"
#include "shell/minigame/MiniGameAdapters.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre;

namespace {

// Lists parents before their children. Hidden objects are missing from the result just as
// destroyed ones are, which the tests below rely on.
std::vector<std::string> ActiveNames(const SceneObject& top) {
    std::vector<std::string> names;
    for (const auto& object : top.Hierarchy()) {
        names.push_back(object->Name());
    }
    return names;
}

TEST(MiniGameAdapters, ActOnWakingOnlyWhenThePreferenceIsOneAndTheAppPlays) {
    const struct {
        int preference;
        bool playing, acts;
    } cases[] = {{0, true, false}, {2, true, false}, {1, false, false}, {1, true, true}};
    for (const auto& [preference, playing, acts] : cases) {
        Preferences::SetInt("SimulateMinigame", preference);
        Application::SetPlaying(playing);
        // The path "." means the object that carries the component, so the adapter hides its own
        // object when it acts.
        const auto object = Instantiate(R"({"components": [{"type": "MiniGameUIComponent", "MiniGameHide": ["."]}]})");
        EXPECT_EQ(object->ActiveSelf(), !acts) << preference;
    }
}

TEST(MiniGameAdapters, AssignOnlyTheMaterialsAndMeshesThatAreGiven) {
    Preferences::SetInt("SimulateMinigame", 1);
    // The first entry has two slots, one of them null, and fills both on "a". The entry for "b"
    // brings no materials and no mesh, so "b" must keep its own, and the entry without a renderer
    // must do no harm.
    const auto object = Instantiate(R"({"components": [
        {"type": "MiniGameMaterialsComponent", "Materials": [
            {"Renderer": "./a", "Materials": [{"shader": "Unlit"}, null]}, {"Renderer": "./b"}, {"Materials": []}]},
        {"type": "MiniGameModelComponent", "Meshes": [{"Renderer": "./a", "Mesh": {"primitive": "Cube"}}, {"Renderer": "./b"}]}],
        "children": [
            {"name": "a", "components": [{"type": "SkinnedMeshRenderer"}]},
            {"name": "b", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": {"primitive": "Quad"}, "material": {"shader": "Unlit"}}]}]})");
    const auto renderers = object->GetComponentsInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(renderers[0]->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderers[1]->SharedMaterials().size(), 1u);
    EXPECT_TRUE(renderers[0]->SharedMesh && renderers[1]->SharedMesh);
}

TEST(MiniGameAdapters, SpareParentsAndWhatTheGameLogicRefersTo) {
    // The view refers to "used" and "moved", which protects them from the ordinary list. "forced"
    // is referred to as well, but through CodeRefObjects, and stands in the forced list, so it
    // goes.
    const auto object = Instantiate(R"({"name": "top", "components": [
        {"type": "CommonView", "GameObjects": ["./used", null], "Transforms": ["./moved"], "CodeRefObjects": ["./forced"]},
        {"type": "MiniGameUIComponent", "ForeceMiniGameDestory": ["./forced"],
         "MiniGameDestory": ["./leaf", "./parent", "./used", "./moved", null]}],
        "children": [{"name": "leaf"}, {"name": "parent", "children": [{"name": "child"}]},
                     {"name": "used"}, {"name": "moved"}, {"name": "forced"}]})");
    const auto adapter = object->GetComponent<MiniGameUIComponent>();
    adapter->Execute();
    StepFrames();
    // "leaf" and "forced" are gone. "parent" stays because it has a child.
    EXPECT_THAT(ActiveNames(*object), ElementsAre("top", "parent", "child", "used", "moved"));

    // Lifts the protection of parents, so "parent" goes together with its child. The objects that
    // the view refers to still stay.
    adapter->ForceDelete = true;
    adapter->Execute();
    StepFrames();
    EXPECT_THAT(ActiveNames(*object), ElementsAre("top", "used", "moved"));
}

TEST(MiniGameAdapters, StripParticlesAndSwitchPartsInOrder) {
    Preferences::SetInt("SimulateMinigame", 1);
    // "both" is hidden and shown, and the Animator disabled and enabled, so the result tells that
    // showing and enabling come last. "Renderer" names a base class and has to find the
    // MeshRenderer.
    const auto object = Instantiate(R"({"name": "top", "components": [
        {"type": "Animator", "controller": {"states": [{"name": "idle"}]}}, {"type": "MeshRenderer"},
        {"type": "MiniGameUIComponent", "MiniGameDestory": ["./sparks"], "ClearAnimators": ["."],
         "MiniGameHide": ["./hidden", "./both"], "MiniGameShow": ["./both"],
         "MiniGameDisable": [{"path": ".", "component": "Animator"}, {"path": ".", "component": "Renderer"}],
         "MiniGameEnable": [{"path": ".", "component": "Animator"}]}],
        "children": [{"name": "hidden"}, {"name": "both"},
                     {"name": "sparks", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemRenderer"}]}]})");
    StepFrames();
    EXPECT_THAT(ActiveNames(*object), ElementsAre("top", "both", "sparks"));
    // Waking takes the two particle components off "sparks" but leaves the object itself, although
    // it is listed for destruction: Execute is not called here.
    EXPECT_EQ(object->GetTransform().Find("sparks")->Owner().Components().size(), 1u);
    EXPECT_FALSE(object->GetComponent<Renderer>()->Enabled());
    EXPECT_TRUE(object->GetComponent<Animator>()->Enabled());
    // Clearing an animator takes its controller away and is independent of whether the component
    // is enabled.
    EXPECT_FALSE(object->GetComponent<Animator>()->Controller());
}

}  // namespace
