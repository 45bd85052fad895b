/*
 * Checks how poses and rectangles pass down the object tree, and how scene files turn into
 * objects. The trees are written as JSON, and the expected numbers follow from its values. The
 * scene tests write their files to a temporary folder and load them, using a reflected component
 * whose fields cover an object reference, an asset and a number. A load replaces the current
 * objects except those kept across scenes, while a failed load must leave them alone.
 */
#include <gmock/gmock.h>

#include "engine/reflect/Reflect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "support/Matchers.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

struct Link final : Component {
    Engine::Ref<SceneObject> Target;
    std::shared_ptr<TextAsset> Note;
    int Count = 0;
};

}  // namespace

// These names are the keys that the JSON below uses, so renaming one breaks the scenes; a key that
// isn't registered makes the load fail.
ENGINE_REFLECT(Link) {
    type.Base<Component>().Field("Target", &Link::Target).Field("Note", &Link::Note).Field("Count", &Link::Count);
}

TEST(Transform, FollowsItsAncestorsAndKeepsItsPoseWhenMovedBetweenThem) {
    Transform& parent = Instantiate(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [{"name": "child", "position": [0, 0, 1]}]})")
                            ->GetTransform();
    const auto child = parent.Find("child");
    // The child's offset (0, 0, 1) is doubled by the scale, turned to (2, 0, 0) by the 90 degrees
    // about y, and added to (10, 0, 0).
    EXPECT_THAT(child->Position(), IsNear(Vector3(12, 0, 0)));

    parent.SetLocalPosition({0, 5, 0});
    EXPECT_THAT(child->Position(), IsNear(Vector3(2, 5, 0)));
    // An object can't hang below its own child, as that would close a loop.
    EXPECT_ANY_THROW(parent.SetParent(child));

    child->SetParent(nullptr);
    EXPECT_THAT(child->LocalPosition(), IsNear(Vector3(2, 5, 0)));
    EXPECT_THAT(child->Forward(), IsNear(Axis::Right));
    EXPECT_THAT(child->LocalScale(), IsNear(Vector3(2)));
}

TEST(RectTransform, StretchesWithItsParent) {
    const auto parent = Instantiate(R"({"rect": {"sizeDelta": [200, 100]}, "children": [{"name": "bar", "rect":
        {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 10]}}]})");
    parent->GetComponent<RectTransform>()->SetSize({400, 300});

    const auto bar = parent->GetTransform().Find("bar").Cast<RectTransform>();
    // The anchors span the parent's width, so the bar is 400 - 20 = 380 wide. Its pivot in the
    // middle of the top edge puts the lower left corner at (-190, -10).
    EXPECT_EQ(bar->LocalRect(), (Rect{-190, -10, 380, 10}));
    EXPECT_THAT(bar->Position(), IsNear(Vector3(0, 150, 0)));
}

TEST(Scene, GivesEachCopyOfATemplateItsOwnReferencesAndSharesTheAssets) {
    const TempFolder folder;
    folder.Write("note.txt", "hello");
    folder.Write("lamp.json", R"({"children": [{"name": "bulb"}],
        "components": [{"type": "Link", "Target": "./bulb", "Note": "note.txt"}]})");
    const auto kept = SceneObject::Create("kept"), dropped = SceneObject::Create("dropped");
    kept->KeepAcrossScenes();

    Scene::LoadFile(folder.Write("room.json", R"({"objects": [
        {"name": "a", "template": "lamp.json"}, {"name": "b", "template": "lamp.json", "tag": "Spare"}]})"));

    const auto a = Scene::Find("a")->GetComponent<Link>(), b = Scene::FindWithTag("Spare")->GetComponent<Link>();
    EXPECT_EQ(a->Target, Scene::Find("a/bulb"));
    EXPECT_EQ(b->Target, Scene::Find("b/bulb"));
    // Compares pointers: both copies hold the very same asset.
    EXPECT_EQ(a->Note, b->Note);
    EXPECT_EQ(a->Note->Text(), "hello");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST(Scene, NamesTheFileAndThePlaceOfAFaultAndStaysAsItWas) {
    // Each object is put second in the file's list, hence the index 1 in the long path. The last
    // one names its own file as its template; its empty place matches any message, which leaves
    // the file name to check.
    const struct {
        const char *object, *place;
    } cases[] = {
        {"{,}", "line 1"},
        {R"({"colour": 1})", "colour"},
        {R"({"components": [{"type": "Lnik"}]})", "Lnik"},
        {R"({"components": [{"type": "Link", "Cuont": 1}]})", "Cuont"},
        {R"({"children": [{"components": [{"type": "Link", "Count": "three"}]}]})",
         "/objects/1/children/0/components/0/Count"},
        {R"({"components": [{"type": "Link", "Target": "nowhere"}]})", "nowhere"},
        {R"({"components": [{"type": "Link", "Note": "../secret.txt"}]})", "Note"},
        {R"({"template": "bad.json"})", ""},
    };
    const TempFolder folder;
    const auto before = SceneObject::Create("before");
    for (const auto& fault : cases) {
        const Path file = folder.Write("bad.json", fmt::format(R"({{"objects": [{{}}, {}]}})", fault.object));
        EXPECT_THAT([&] { Scene::LoadFile(file); },
                    ThrowsMessage<FormatError>(AllOf(HasSubstr("bad.json"), HasSubstr(fault.place))));
        // The valid first object of the faulty file must not remain either.
        EXPECT_THAT(Scene::Roots(), ElementsAre(before));
    }
}
