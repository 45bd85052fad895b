/*
 * Checks the user interface by its results: pixels of drawn frames, hits of raycasts and clicks
 * counted after simulated input. Most tests build a canvas from JSON on a screen of 128 x 128
 * pixels, fetch components by object name, change them or move the pointer, and then draw or step
 * a frame so that the change takes effect. Coordinates start at the bottom left, and an element
 * without anchors of its own sits around the centre (64, 64). Expected numbers follow from that: a
 * width of 40 covers 44 to 84.
 */
#include "engine/ui/Canvas.h"

#include <gmock/gmock.h>

#include "engine/gfx/Device.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Pointer.h"
#include "support/Scenes.h"
#include "support/Stage.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

/// A canvas over a screen of 128 x 128 pixels, with these children, drawn once.
Engine::Ref<Canvas> AddCanvas(std::string_view children) {
    Screen::SetSize({128, 128});
    // The doubled braces are the format's escape for single ones; the children are inserted as
    // they are, so their JSON needs no escaping.
    const auto object = Instantiate(
        fmt::format(R"({{"rect": {{}}, "components": [{{"type": "Canvas"}}], "children": [{}]}})", children));
    StepFrames();
    return object->GetComponent<Canvas>();
}

template <class T>
Engine::Ref<T> Get(std::string_view name) {
    return Scene::Find(name)->GetComponent<T>();
}

// The view covers 32 to 96 in both directions. Its content is 40 higher than the view, so it
// reaches 20 beyond it above and below and can be scrolled by 20 either way.
constexpr std::string_view ScrollView = R"({"name": "view", "rect": {"sizeDelta": [64, 64]},
    "components": [{"type": "RectMask"}, {"type": "ScrollRect", "content": "./content", "inertia": false}],
    "children": [{"name": "content", "rect": {"sizeDelta": [64, 104]},
        "components": [{"type": "Image", "color": "#FF0000"}, {"type": "Button"}]}]})";

}  // namespace

TEST(Canvas, DrawsInOrderWithGroupsAndClipping) {
    AddCanvas(std::string(ScrollView) + R"(, {"rect": {"sizeDelta": [20, 20]},
        "components": [{"type": "CanvasGroup", "alpha": 0.5}],
        "children": [{"rect": {"sizeDelta": [20, 128]}, "components": [{"type": "Image", "color": "#00FF00"}]}]})");

    const auto picture = DrawFrame();
    // Row 95 is the last one inside the mask, so the red content must end there although it
    // reaches up to 116.
    EXPECT_THAT(picture->GetPixel(40, 95), IsNear(Red));
    EXPECT_THAT(picture->GetPixel(40, 96), IsNear(Color::Black()));
    // Green at half alpha over the red content gives half of each.
    EXPECT_THAT(picture->GetPixel(64, 64), IsNear(Color(0.5f, 0.5f, 0)));
    // The group passes its alpha on to its child but doesn't clip it: the child is 128 high in a
    // group of 20.
    EXPECT_THAT(picture->GetPixel(64, 120), IsNear(Color(0, 0.5f, 0)));
}

TEST(Canvas, ScalesToTheScreenAlsoThroughACamera) {
    const auto canvas = AddCanvas(R"({"name": "corner", "components": [{"type": "Image", "color": "#00FF00"}],
        "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [10, 10]}})");
    canvas->ReferenceResolution = {64, 64};
    OpenDisplay({256, 128});

    const auto camera = Spawn<Camera>();
    camera->GetTransform().SetEulerAngles({20, 30, 0});
    // The empty reference draws the canvas straight to the screen. The turned camera must give the
    // same picture and the same raycasts.
    for (const auto& through : {Engine::Ref<Camera>(), camera}) {
        canvas->WorldCamera = through;
        const auto picture = DrawFrame();
        // The scale is 128 / 64 = 2, from the height, and not 4 from the width, so the corner of
        // 10 x 10 units covers 20 x 20 pixels.
        EXPECT_EQ(CountPixelsUnlike(*picture, Green, {236, 108, 20, 20}), 0);
        // Counts what isn't black on the whole screen: 20 * 20 = 400, so nothing else has been
        // drawn.
        EXPECT_EQ(CountPixelsUnlike(*picture, Color::Black(), {0, 0, 256, 128}), 400);
        EXPECT_EQ(Canvas::Raycast({237, 109}), Get<Graphic>("corner"));
        EXPECT_FALSE(Canvas::Raycast({235, 109}));
    }
}

TEST(Canvas, SharesDrawCallsAndRebuildsOnlyWhatChanged) {
    const auto canvas = AddCanvas(R"(
        {"name": "a", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "b", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "c", "rect": {}, "components": [{"type": "Text", "text": "one"}]},
        {"name": "d", "rect": {}, "components": [{"type": "Text", "text": "two"}]}, )" +
                                  std::string(ScrollView));
    const auto rebuilds = [] { return Get<Graphic>("a")->RebuildCount() + Get<Graphic>("c")->RebuildCount(); };
    DrawFrame();

    const auto before = Device::Current()->Statistics();
    // The text is the same as before, so this must not cause a rebuild.
    Get<Text>("c")->SetText("one");
    DrawFrame();
    // One call for the two images, one for the two texts and one for the clipped view.
    EXPECT_EQ(Device::Current()->Statistics().DrawCalls - before.DrawCalls, 3);
    EXPECT_EQ(rebuilds(), 2);
    EXPECT_EQ(canvas->BatchCount(), 1);

    Get<RectTransform>("a")->SetAnchoredPosition({5, 5});
    Get<RectTransform>("c")->SetSize({50, 50});
    StepFrames(2);
    // Only the new size of c costs a rebuild; moving a leaves its own geometry as it was.
    EXPECT_EQ(rebuilds(), 3);
    // Both changes together lead to a single new batch, and the second frame, with nothing
    // changed, adds none.
    EXPECT_EQ(canvas->BatchCount(), 2);
}

TEST(Image, KeepsItsBorderAndWaitsForItsAtlas) {
    AddCanvas(R"({"rect": {"sizeDelta": [128, 128]}, "components": [{"type": "Image",
        "sprite": {"atlas": "late", "rect": [1, 0, 3, 1], "border": [1, 0, 1, 0], "pixelsPerUnit": 10}}]})");
    // The atlas isn't registered yet, so the image draws nothing instead of failing.
    EXPECT_THAT(DrawFrame()->GetPixel(64, 64), IsNear(Color::Black()));

    const auto atlas = std::make_shared<SpriteAtlas>();
    atlas->SetName("late");
    atlas->PackedTexture = std::make_shared<Texture2D>(Vector2Int(4, 1));
    atlas->PackedTexture->LoadRawData(Bytes{0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255});
    // Without this, filtering would mix neighbouring pixels once they are stretched, and the exact
    // counts below would fail.
    atlas->PackedTexture->Filter = FilterMode::Point;
    SpriteAtlas::Register(atlas);

    const auto picture = DrawFrame();
    // Each border of one texture pixel is drawn 10 wide, which leaves 128 - 20 = 108 for the
    // stretched middle.
    EXPECT_EQ(CountPixelsUnlike(*picture, Green, {10, 0, 108, 128}), 0);
    // Everything outside the middle must be red, so this covers both borders at once.
    EXPECT_EQ(CountPixelsUnlike(*picture, Red, {0, 0, 128, 128}), 108 * 128);
}

TEST(Text, IsAlignedAndWrapped) {
    AddCanvas(R"({"name": "label", "rect": {"sizeDelta": [128, 128]}, "components": [{"type": "Text"}]})");
    const auto label = Get<Text>("label");
    label->Style = {.FontSize = 50, .LineSpacing = 1};

    // At this size a line holds three H or two Chinese characters. Chinese text wraps without
    // spaces, but a full stop may not begin a line, so in "深海。" the second character moves down
    // with it.
    const struct {
        const char* text;
        TextAnchor anchor;
        std::string quarters;  ///< Which have ink: top left, top right, bottom left, bottom right.
    } cases[] = {
        {"H", TextAnchor::UpperLeft, "#..."},      {"鱼", TextAnchor::LowerRight, "...#"},
        {"HHH H", TextAnchor::UpperLeft, "###."},  {"H HHH", TextAnchor::UpperRight, ".###"},
        {"深海鱼", TextAnchor::UpperLeft, "###."}, {"深海。", TextAnchor::UpperLeft, "#.##"},
        {"H\nH", TextAnchor::UpperRight, ".#.#"},  {"", TextAnchor::MiddleCenter, "...."},
    };
    for (const auto& [text, anchor, quarters] : cases) {
        label->SetText(text);
        label->Style.Alignment = anchor;
        const auto picture = DrawFrame();
        std::string inked;
        // Top quarters have the larger y. The split is uneven and leaves out rows 62 to 69, to
        // suit where the glyphs fall.
        for (const Rect quarter : {Rect{0, 70, 56, 58}, {56, 70, 72, 58}, {0, 0, 56, 62}, {56, 0, 72, 62}}) {
            inked += CountPixelsUnlike(*picture, Color::Black(), quarter) > 20 ? '#' : '.';
        }
        EXPECT_EQ(inked, quarters) << text;
    }
}

TEST(Text, LooksTheSameAfterTheAtlasHasOverflowed) {
    AddCanvas(R"({"rect": {}, "components": [{"type": "Text", "text": "Tide 鱼"}]},
        {"name": "flood", "rect": {"anchoredPosition": [900, 0]}, "components": [{"type": "Text", "style": {"size": 190}}]})");
    const auto before = DrawFrame();

    std::string many;
    for (int i = 0; i < 60; ++i) {
        // Builds neighbouring Chinese characters as three UTF-8 bytes each. The last byte may only
        // go up to 0xBF, so the loop can't run past 64.
        many += {'\xE9', '\xB1', static_cast<char>(0x80 + i)};
    }
    Get<Text>("flood")->SetText(many);
    // The flooding text lies far off the screen, so it could change the picture only through the
    // atlas they share.
    EXPECT_TRUE(std::ranges::equal(DrawFrame()->Pixels(), before->Pixels()));
    // Proves that the atlas did overflow; otherwise the equal pictures would say nothing.
    EXPECT_GT(Font::AtlasGeneration(), 0);
}

TEST(Button, IsClickedByAPressAndAReleaseOnItWhileItIsInPlay) {
    AddCanvas(R"({"name": "button", "rect": {"sizeDelta": [40, 40]},
        "components": [{"type": "CanvasGroup"}, {"type": "Image", "color": "#808080"}, {"type": "Button"}],
        "children": [{"rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Image"}]}]})");
    int clicks = 0;
    Get<Button>("button")->OnClick.Add([&] { ++clicks; });

    // The point lies on the small child image, so the press has to find its way up to the button.
    PressPointer({64, 64});
    // The pixel is on the button beside the child. Its own grey is about 0.5: pressed it must be
    // darker, and after the release brighter.
    EXPECT_LT(DrawFrame()->GetPixel(50, 50).r, 0.45f);
    ReleasePointer();
    EXPECT_GT(DrawFrame()->GetPixel(50, 50).r, 0.55f);
    // Return clicks the button that the pointer used last, which makes the second click.
    Input::ReportKey(KeyCode::Return, true);
    StepFrames();
    EXPECT_EQ(clicks, 2);

    // A click needs both ends on the button: the first drag only starts there and the second only
    // ends there.
    Drag({64, 64}, {5, 5});
    Drag({5, 5}, {64, 64});
    Get<CanvasGroup>("button")->Interactable = false;
    Click({64, 64});
    EXPECT_EQ(clicks, 2);

    // Being not interactable stops the clicks; this also lets raycasts pass through the button and
    // its child.
    Get<CanvasGroup>("button")->BlocksRaycasts = false;
    StepFrames();
    EXPECT_FALSE(Canvas::Raycast({64, 64}));
}

TEST(Canvas, AsksRaycastFilters) {
    struct LeftHalf final : Component, ICanvasRaycastFilter {
        // Refuses the right half of the screen, so the click at 70 misses the toggle and the one
        // at 60 switches it on.
        bool IsRaycastLocationValid(Vector2 point, Engine::Ref<Camera>) override { return point.x < 64; }
    };
    AddCanvas(R"({"name": "toggle", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle"}]})");
    Scene::Find("toggle")->AddComponent<LeftHalf>();

    Click({70, 64});
    EXPECT_FALSE(Get<Toggle>("toggle")->IsOn());
    Click({60, 64});
    EXPECT_TRUE(Get<Toggle>("toggle")->IsOn());
}

TEST(Slider, FollowsThePointerAndFillsUpToItsValue) {
    AddCanvas(R"({"name": "slider", "rect": {"sizeDelta": [100, 20]},
        "components": [{"type": "Image", "color": "#000000"}, {"type": "Slider", "fillRect": "./fill"}],
        "children": [{"name": "fill", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]})");

    Drag({20, 64}, {89, 5});
    // The slider covers 14 to 114, so x = 89 gives (89 - 14) / 100 = 0.75. The drag ends well
    // below it and must still count.
    EXPECT_NEAR(Get<Slider>("slider")->GetValue(), 0.75f, 1e-4f);
    // Looks at a single row of pixels: the fill takes 0.75 * 100 = 75 of them.
    EXPECT_EQ(CountPixelsUnlike(*DrawFrame(), Color::Black(), {0, 64, 128, 1}), 75);
}

TEST(ScrollRect, TakesADragFromTheButtonsInItAndStopsAtTheEdge) {
    AddCanvas(ScrollView);
    int clicks = 0;
    Get<Button>("content")->OnClick.Add([&] { ++clicks; });
    const auto content = Get<RectTransform>("content");

    Drag({64, 50}, {70, 65});
    // Only the 15 upwards count, as the content is just as wide as the view.
    EXPECT_THAT(content->AnchoredPosition(), IsNear(Vector2(0, 15)));
    Drag({64, 90}, {64, 0});
    // The drag of 90 downwards would lead to 15 - 90 = -75, but the content stops at its edge.
    EXPECT_THAT(content->AnchoredPosition(), IsNear(Vector2(0, -20)));
    Click({64, 20});  // On the content, but where it is clipped.
    // The drags began on the button, yet they went to the scroll view and didn't click it.
    EXPECT_EQ(clicks, 0);

    Click({64, 64});
    EXPECT_EQ(clicks, 1);
    Input::ReportScroll(-5);
    StepFrames();
    // Scrolling moves the content from one end to the other, -20 to 20, and it stops there too.
    EXPECT_THAT(content->AnchoredPosition(), IsNear(Vector2(0, 20)));
}
