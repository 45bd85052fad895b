/*
 * Builds small canvases from JSON, works the widgets on them with a simulated pointer or direct
 * calls, and checks where things end up. OnCanvas() wraps an element in a canvas, steps the engine
 * and returns the element's object. The NestedScrolling fixture puts a sideways row in an upright
 * page and reads both scroll offsets as one vector, which shows which of the two took a drag. The
 * log's routing messages show when a decision was made.
 */
#include "engine/scene/Screen.h"
#include "shell/widgets/Backdrops.h"
#include "shell/widgets/PanelData.h"
#include "shell/widgets/ScrollViews.h"
#include "shell/widgets/ToggleExt.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pointer.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;

namespace {

constexpr Vector2 Middle{640, 360};

Ref<SceneObject> OnCanvas(const std::string& element) {
    const auto canvas =
        Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [)" + element + "]}");
    StepFrames();
    return canvas->GetTransform().GetChild(0).Owner();
}

/// A row that scrolls sideways, in a page that scrolls up and down.
struct NestedScrolling : testing::Test {
    // The members are initialised in the order they are declared, and the next two look inside
    // this one, so it has to stay first. Inertia is off in both views, so the offsets after a drag
    // are exact.
    Ref<SceneObject> top = OnCanvas(R"({"rect": {"sizeDelta": [400, 400]},
        "components": [{"type": "UIScrollView", "content": "./page", "horizontal": false, "inertia": false}],
        "children": [{"name": "page", "rect": {"sizeDelta": [400, 2000]}, "children": [
            {"name": "row", "rect": {"sizeDelta": [400, 400]},
             "components": [{"type": "NestedScrollRect", "content": "./cards", "vertical": false, "inertia": false}],
             "children": [{"name": "cards", "rect": {"sizeDelta": [2000, 400]}, "components": [{"type": "UIEmptyImage"}]}]}
        ]}]})");
    Ref<UIScrollView> page = top->GetComponent<UIScrollView>();
    Ref<NestedScrollRect> row = top->GetComponentInChildren<NestedScrollRect>();

    /// How far a drag from the middle moves the row sideways, and the page upwards.
    Vector2 Scroll(Vector2 drag) {
        // The sum keeps the two apart as long as the row moves only in x and the page only in y.
        const auto offsets = [&] { return row->Content->AnchoredPosition() + page->Content->AnchoredPosition(); };
        const Vector2 before = offsets();
        Drag(Middle, Middle + drag);
        return offsets() - before;
    }
};

TEST_F(NestedScrolling, HandsDragsAcrossItsAxisToTheParent) {
    const LogCapture log;
    EXPECT_THAT(Scroll({3, 40}), IsNear(Vector2(0, 40)));
    EXPECT_THAT(Scroll({40, 3}), IsNear(Vector2(40, 0)));
    // An exact diagonal goes to the parent.
    EXPECT_THAT(Scroll({-40, -40}), IsNear(Vector2(0, -40)));
    // The pointer covers a drag in four steps, so the first difference is (3, 40) / 4 = (0.75,
    // 10), already beyond the threshold of 5.
    EXPECT_EQ(log.Count("ShouldRouteToParent0 dragDifference:(0.75, 10.00) dragThreshold:5"), 1);
    EXPECT_EQ(log.Count("ShouldRouteToParent2"), 3);

    // The drag stays below 100, so no new decision is made and the last one, for the parent, still
    // holds: the page moves by the drag's 3 upwards.
    row->dragThreshold = 100;
    EXPECT_THAT(Scroll({40, 3}), IsNear(Vector2(0, 3))) << "too short for a new decision";

    row->dragThreshold = 5;
    row->Vertical = true;
    EXPECT_THAT(Scroll({3, 40}), IsNear(Vector2(3, 0))) << "on both axes it keeps every drag";
    // Now the row scrolls only up and down, so the sideways drag is the one that crosses its axis.
    row->Horizontal = false;
    EXPECT_THAT(Scroll({40, 3}), IsNear(Vector2(0, 3)));
}

TEST_F(NestedScrolling, TellsTheDirectionOfADragThatBeginsOnAButton) {
    // The button covers the cards and is what the press lands on; the row must still receive the
    // drag.
    row->Content->Owner().AddComponent<Button>();
    EXPECT_THAT(Scroll({3, 40}), IsNear(Vector2(0, 40)));
    EXPECT_THAT(Scroll({40, 3}), IsNear(Vector2(40, 0)));
}

TEST_F(NestedScrolling, ForgetsADragDuringWhichItWasSwitchedOff) {
    PressPointer(Middle);
    MovePointer(Middle + Vector2(40, 0));
    // The release comes while the row is off, so the row gets no end of its drag. A new upright
    // drag must nonetheless be judged afresh and reach the page.
    row->Owner().SetActive(false);
    ReleasePointer();
    row->Owner().SetActive(true);
    StepFrames();

    Drag(Middle + Vector2(150, 0), Middle + Vector2(150, 40));
    EXPECT_THAT(page->Content->AnchoredPosition(), IsNear(Vector2(0, 40)));
}

TEST_F(NestedScrolling, IsAPlainScrollViewWithoutAParent) {
    const LogCapture log;
    DestroyImmediate(page);
    Drag(Middle, Middle + Vector2(3, 40));
    // Nobody takes the upright part: the row moves by the 3 along its own axis and drops the 40.
    EXPECT_THAT(row->Content->AnchoredPosition(), IsNear(Vector2(3, 0)));
    EXPECT_EQ(log.Count("ShouldRouteToParent"), 0);
}

TEST_F(NestedScrolling, RaisesTheParentsEventsAfterItHasMoved) {
    std::string events;
    page->OnBeginDragEvent.Add([&](const PointerEventData&) { events += "begin "; });
    page->OnDragEvent.Add(
        [&](const PointerEventData&) { events += Format("{0} ", page->Content->AnchoredPosition().y); });
    page->OnEndDragEvent.Add([&](const PointerEventData&) { events += "end"; });
    Scroll({40, 0});
    Scroll({0, 40});
    // The sideways drag raises nothing. The upright one moves 10 per step, and the first value is
    // 10 rather than 0 because the event follows the move.
    EXPECT_EQ(events, "begin 10 20 30 40 end");
}

TEST(ToggleExt, SwitchesItsObjectsWhileEnabled) {
    const auto object = OnCanvas(R"({"rect": {}, "components": [{"type": "UIEmptyImage"},
        {"type": "Toggle", "checkmark": "./on"}, {"type": "ToggleExt", "_backgroundGo": "./off"}],
        "children": [{"name": "on", "rect": {}, "components": [{"type": "Image"}]}, {"name": "off", "active": false}]})");
    const auto toggle = object->GetComponent<ToggleExt>();
    const auto shown = [&] {
        // Relies on Hierarchy() leaving out inactive objects: two entries are the object and the
        // one child that is on.
        return object->Hierarchy().size() == 2 ? object->Hierarchy()[1]->Name() : "both or none";
    };
    std::vector<bool> changes;
    toggle->OnValueChanged.Add([&](bool isOn) { changes.push_back(isOn); });
    EXPECT_EQ(shown(), "off");

    toggle->SetIsOn(true);
    EXPECT_EQ(shown(), "on");
    Click(*object);
    EXPECT_EQ(shown(), "off");
    // The image took the click without drawing anything.
    EXPECT_TRUE(object->GetComponent<UIEmptyImage>()->CurrentMesh().Vertices().empty());

    // While disabled it does not follow its toggle; enabling it catches up. Neither raises
    // OnValueChanged, so the list below holds only the first two changes.
    toggle->SetEnabled(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(shown(), "off");
    toggle->SetEnabled(true);
    EXPECT_EQ(shown(), "on");
    EXPECT_EQ(changes, (std::vector{true, false}));
}

TEST(UIBg, CoversTheCanvas) {
    Screen::SetSize({2400, 1080});
    // The scale is the larger of the two ratios of screen to size: 2400 / 1920 = 1.25 against 1080
    // / 1080 = 1, then 1 against 1080 / 540 = 2. A side of zero has no ratio, and the scale stays
    // 1.
    const std::pair<std::string, float> cases[] = {{"[1920, 1080]", 1.25f}, {"[2400, 540]", 2}, {"[0, 100]", 1}};
    for (const auto& [size, scale] : cases) {
        const auto background =
            OnCanvas(R"({"components": [{"type": "Fish.UIBg"}], "rect": {"sizeDelta": )" + size + "}}");
        EXPECT_THAT(background->GetTransform().LocalScale(), IsNear(Vector3(scale, scale, 1))) << size;
    }
}

TEST(CloseBtnTextureConfig, FindsItsEntriesAndTakesADestroyedOneForNull) {
    Fish::Panel::CloseBtnTextureConfig config;
    config.Texture2Ds = {Texture2D::Clear()};
    config.CustomFormatTexture2Ds = {Texture2D::White()};
    EXPECT_TRUE(config.IsCustomTexture(Texture2D::White()));
    // Only the custom list counts; this texture is in the other one.
    EXPECT_FALSE(config.IsCustomTexture(Texture2D::Clear()));

    const auto listed = SceneObject::Create("listed");
    config.CustomAnimationClip = {listed};
    EXPECT_TRUE(config.IsCustomAnimation(listed));
    EXPECT_FALSE(config.IsCustomAnimation(nullptr));
    DestroyImmediate(listed);
    // The entry is still in the list, but a destroyed object compares equal to null, so the search
    // for null now finds it.
    EXPECT_TRUE(config.IsCustomAnimation(nullptr));
}

}  // namespace
