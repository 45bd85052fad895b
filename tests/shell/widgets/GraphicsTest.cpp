/*
 * Checks the meshes, pixels and pointer hits of DeformableRawImage and SlicedFilledImage, and the
 * animation that WindowExpandCollapse plays on the former. AddGraphic() puts a graphic on the
 * bottom left 100 x 100 pixels, so one set of numbers serves as mesh positions, drawn pixels and
 * raycast points. Most checks read CurrentMesh() straight after a change, without a frame in
 * between. Those that draw need OpenDisplay() first.
 */
#include "shell/widgets/SlicedFilledImage.h"
#include "shell/widgets/WindowExpandCollapse.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using Direction = SlicedFilledImage::FillDirection;

namespace {

/// Covers the bottom left 100 x 100 pixels of the screen, so that its space is the screen's.
template <class T>
Ref<T> AddGraphic() {
    const auto canvas = Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]}}]})");
    return canvas->GetTransform().GetChild(0).Owner().AddComponent<T>();
}

Vector2 PositionOf(Graphic& graphic, int vertex) {
    return graphic.CurrentMesh().Vertices().at(vertex).Position;
}

Vector2 UvOf(Graphic& graphic, int vertex) {
    return graphic.CurrentMesh().Vertices().at(vertex).Uv;
}

/// The corners of what its vertices cover: left, bottom, right, top.
Vector4 ExtentOf(Graphic& graphic) {
    // An empty mesh would leave these infinities in the result, so the tests look for an empty
    // mesh directly instead.
    Vector2 min(INFINITY), max(-INFINITY);
    for (const UiVertex& vertex : graphic.CurrentMesh().Vertices()) {
        min = glm::min(min, Vector2(vertex.Position));
        max = glm::max(max, Vector2(vertex.Position));
    }
    return {min, max};
}

std::shared_ptr<Texture2D> WhiteTexture(Vector2Int size) {
    auto texture = std::make_shared<Texture2D>(size);
    std::ranges::fill(texture->EditPixels(), 255);
    return texture;
}

/// 60 x 60 pixels, with a border of 25.
std::shared_ptr<Sprite> Frame60(std::shared_ptr<Texture2D> texture = WhiteTexture({60, 60}), Vector2 at = {}) {
    // The rectangle may lie anywhere in a larger texture, and the texture may be null, as for a
    // sprite whose atlas is still to come. The borders leave 60 - 2 * 25 = 10 pixels for the
    // middle slice.
    auto sprite = std::make_shared<Sprite>(texture, Rect{at.x, at.y, 60, 60});
    sprite->Border = Vector4(25);
    return sprite;
}

TEST(DeformableRawImage, KeepsItsGridWithinBounds) {
    const auto image = AddGraphic<DeformableRawImage>();
    // The count is held between 2 and 256. A grid of 12 x 12 cells has 13 * 13 = 169 vertices and
    // two triangles, or 6 indices, for each cell.
    const std::pair<int, size_t> cases[] = {{-3, 2}, {0, 2}, {2, 2}, {12, 12}, {INT_MAX, 256}};
    for (const auto& [subdivisions, cells] : cases) {
        image->subdivisionsPerEdge = subdivisions;
        // The field is written directly, so the rebuild has to be asked for; SetCorners() and the
        // like need no such call.
        image->ForceRebuildMesh();
        EXPECT_EQ(image->CurrentMesh().Vertices().size(), (cells + 1) * (cells + 1));
        EXPECT_EQ(image->CurrentMesh().Indices().size(), cells * cells * 6);
    }
    image->SetCornerTopLeft({NAN, 1});
    EXPECT_TRUE(image->CurrentMesh().Vertices().empty());
    // Makes the mesh valid again, so that the empty one below comes from the zero width alone.
    image->ResetToRect();
    image->GetRectTransform().SetSize({0, 100});
    EXPECT_TRUE(image->CurrentMesh().Vertices().empty());
}

TEST(DeformableRawImage, BlendsItsCornersAndSnapsThoseThatAreNearlySquare) {
    const auto image = AddGraphic<DeformableRawImage>();
    // Gives 3 x 3 vertices, numbered by rows from the bottom left: 0 is the bottom left corner, 3
    // the middle of the left side and 8 the top right corner.
    image->subdivisionsPerEdge = 2;

    image->SetCorners({0.4f, 0}, {0.6f, 0}, {1, 1}, {0, 0.5f});
    // Halfway between the left corners (0.4, 0) and (0, 0.5) lies (0.2, 0.25). The texture's v
    // follows that height, 0.25, and not the row, which would give 0.5.
    EXPECT_THAT(PositionOf(*image, 3), IsNear(Vector2(20, 25)));
    EXPECT_THAT(UvOf(*image, 3), IsNear(Vector2(0, 0.25f)));

    image->SetCorners({0.22f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f});
    // The corner at 0.22 is drawn in line with the 0.2 above it.
    EXPECT_THAT(PositionOf(*image, 0), IsNear(Vector2(20, 20)));

    image->SetCorners({0, 0.3f}, {1, 0.3f}, {1, 0.3f}, {0, 0.3f});
    // With all corners at one height there is no range to place v in, and the middle is used, even
    // in the top row.
    EXPECT_THAT(UvOf(*image, 8), IsNear(Vector2(1, 0.5f)));

    image->CurveLeftEdge = true;
    image->SetCorners({0.015f, 0.015f}, {1, 0}, {1, 1}, {0, 1});
    // A corner within 0.015 of the rectangle's own is put on it; otherwise this would be (1.5,
    // 1.5).
    EXPECT_THAT(PositionOf(*image, 0), IsNear(Vector2(0, 0)));
}

TEST(DeformableRawImage, UsesUpItsTextureTowardsTheAbsorbPoint) {
    const auto image = AddGraphic<DeformableRawImage>();
    image->SetUvRect({0, 0.2f, 1, 0.4f});
    image->DeformProgress = 0.5f;
    // Vertex 168 is the last of the default grid. The rectangle spans v from 0.2 to 0.6, and half
    // the progress leaves half of that: the lower part, or the upper one when the absorb point is
    // at the bottom.
    EXPECT_THAT(Vector2(UvOf(*image, 0).y, UvOf(*image, 168).y), IsNear(Vector2(0.2f, 0.4f)));
    image->AbsorbPointAtBottom = true;
    image->ForceRebuildMesh();
    EXPECT_THAT(Vector2(UvOf(*image, 0).y, UvOf(*image, 168).y), IsNear(Vector2(0.4f, 0.6f)));
}

TEST(DeformableRawImage, BendsOnlyASlantedSide) {
    const auto image = AddGraphic<DeformableRawImage>();
    image->subdivisionsPerEdge = 4;
    image->CurveLeftEdge = image->CurveRightEdge = true;
    image->SetCorners({0, 0}, {0.4f, 0}, {1, 1}, {0, 1});

    // A third of the way up, the S lies 2/9 of its 0.08 beside the straight side; the first row is 3/4 of the way
    // there.
    EXPECT_THAT(PositionOf(*image, 9), IsNear(Vector2(55 + 8.0f / 6, 25), 1e-3f));
    // This side has its curve switched on as well, but it is upright and stays straight.
    EXPECT_THAT(PositionOf(*image, 5), IsNear(Vector2(0, 25), 1e-3f));

    image->ReverseSCurve = true;
    image->NearEdgeCurveScale = 0.5f;
    image->ForceRebuildMesh();
    // The curve turns to the other side and is half as large: the 8 / 6 from above becomes -4 / 6.
    EXPECT_THAT(PositionOf(*image, 9), IsNear(Vector2(55 - 4.0f / 6, 25), 1e-3f));
}

TEST(WindowExpandCollapse, PullsTheNearEdgeInFirst) {
    OpenDisplay();
    const auto image = AddGraphic<DeformableRawImage>();
    const auto window = image->Owner().AddComponent<WindowExpandCollapse>();

    // 0.512 is 0.8 cubed. The far, upper corners are at its cube root, 0.8 of the way out from the
    // absorb point at (0.5, 0), and the near, lower ones at its cube, 0.1342: 0.5 + 0.5 * 0.1342 =
    // 0.5671.
    window->SetDeformCorners(0.512f);
    EXPECT_THAT(image->CornerTopLeft(), IsNear(Vector2(0.1f, 0.8f)));
    EXPECT_THAT(image->CornerBottomRight(), IsNear(Vector2(0.5671f, 0)));
    EXPECT_TRUE(image->AbsorbPointAtBottom && !image->NearEdgeIsLeft && !image->ReverseSCurve);
    const auto funnel = DrawFrame();
    EXPECT_THAT(funnel->GetPixel(20, 76), IsNear(Color::White()));
    EXPECT_THAT(funnel->GetPixel(50, 4), IsNear(Color::White()));
    // Outside the funnel, whose lower end is narrow, while the same x near its top is inside.
    EXPECT_THAT(funnel->GetPixel(20, 4), IsNear(Color::Black()));

    window->SetDeformCorners(0);
    EXPECT_THAT(ExtentOf(*image), IsNear(Vector4(47.5f, 0, 52.5f, 0)));
    // The cube root of 0.96 is about 0.986, so the upper corners lie within the distance at which
    // the image puts them on its rectangle.
    window->SetDeformCorners(0.96f);
    EXPECT_THAT(ExtentOf(*image), IsNear(Vector4(0, 0, 100, 100)));

    window->absorbPointNormalized = {1, 1};
    window->SetDeformCorners(0.512f);
    EXPECT_THAT(image->CornerBottomLeft(), IsNear(Vector2(0.2f, 0.2f)));
    EXPECT_TRUE(!image->AbsorbPointAtBottom && image->ReverseSCurve);
}

TEST(WindowExpandCollapse, CallsBackOnlyForTheAnimationThatEnds) {
    const auto image = AddGraphic<DeformableRawImage>();
    const auto window = image->Owner().AddComponent<WindowExpandCollapse>();
    std::string calls;
    StepFrames(1, 0.1);

    // The window is already expanded, so the callback runs within the call and nothing is
    // animated.
    window->Expand([&] { calls += "idle "; });
    EXPECT_FALSE(window->IsAnimating());

    window->Collapse([&] { calls += "interrupted "; });
    EXPECT_LT(image->DeformProgress, 1);
    StepFrames(1, 0.1);
    const float progress = image->DeformProgress;
    // IsExpanded() changes only when an animation ends, so a toggle during the collapse starts
    // another collapse. It goes on from the present progress and replaces the callback, which is
    // why "interrupted" is never added.
    window->Toggle([&] { calls += "collapsed "; });
    EXPECT_LT(image->DeformProgress, progress);
    StepFrames(3, 0.1);
    EXPECT_TRUE(window->IsAnimating() && window->IsExpanded());
    StepFrames(1, 0.1);
    EXPECT_FALSE(window->IsAnimating() || window->IsExpanded());

    // Without a duration the animation is over, and its callback called, before Expand() returns.
    window->duration = 0;
    window->Expand([&] { calls += "instant"; });
    EXPECT_EQ(calls, "idle collapsed instant");
    EXPECT_EQ(image->DeformProgress, 1);
}

TEST(WindowExpandCollapse, WarnsOnceAndGoesOnWithoutAnImage) {
    const LogCapture log;
    const auto window = Instantiate(R"({"rect": {}, "components": [
        {"type": "WindowExpandCollapse", "startExpanded": false}]})")
                            ->GetComponent<WindowExpandCollapse>();
    EXPECT_FALSE(window->IsExpanded());
    window->Toggle();
    StepFrames(30);
    EXPECT_TRUE(window->IsExpanded());
    // One warning covers both the creation and the whole toggle.
    EXPECT_EQ(log.Count("未找到 DeformableRawImage"), 1);
}

TEST(SlicedFilledImage, CutsItsSlicesAtTheFill) {
    const auto image = AddGraphic<SlicedFilledImage>();
    image->SetSprite(Frame60());
    const struct {
        Direction direction;
        float amount;
        bool center;
        size_t quads;
        Vector4 extent;
    } cases[] = {
        {Direction::Right, 0.5f, true, 6, {0, 0, 50, 100}},   {Direction::Right, 0.5f, false, 5, {0, 0, 50, 100}},
        {Direction::Left, 0.25f, true, 3, {75, 0, 100, 100}}, {Direction::Up, 0.1f, true, 3, {0, 0, 100, 10}},
        {Direction::Down, 0.9f, true, 9, {0, 10, 100, 100}},  {Direction::Up, 2, false, 8, {0, 0, 100, 100}},
    };
    for (const auto& [direction, amount, center, quads, extent] : cases) {
        image->SetFillDirection(direction);
        image->SetFillAmount(amount);
        image->SetFillCenter(center);
        EXPECT_EQ(image->CurrentMesh().Vertices().size(), 4 * quads) << amount;
        EXPECT_THAT(ExtentOf(*image), IsNear(extent)) << amount;
    }
    EXPECT_EQ(image->fillAmount(), 1);

    image->SetFillDirection(Direction::Right);
    image->SetFillAmount(0.5f);
    // Vertex 14 is the third corner of the fourth quad, at (50, 25). The fill ends halfway through
    // the middle slice, whose texture runs from 25 to 35, hence 30.
    EXPECT_THAT(UvOf(*image, 14), IsNear(Vector2(30, 25) / 60.0f));
    // So small an amount counts as empty.
    image->SetFillAmount(0.0005f);
    EXPECT_TRUE(image->CurrentMesh().Vertices().empty());
}

TEST(SlicedFilledImage, InsetsASpriteWithoutBorderByItsPadding) {
    const auto image = AddGraphic<SlicedFilledImage>();
    image->SetSprite(Frame60());
    image->SetPixelsPerUnitMultiplier(2);
    // The two borders of 25 at half size: 50 / 2.
    EXPECT_EQ(image->preferredWidth(), 25);

    const auto padded = std::make_shared<Sprite>(WhiteTexture({30, 40}));
    padded->Padding = {5, 0, 15, 10};
    image->SetOverrideSprite(padded);
    image->SetFillAmount(0.5f);
    // With its padding the sprite measures 50 x 50, drawn at twice that size: it spans x from 10
    // to 70 and y from 0 to 80. Half of the 60 pixels' width ends at 40.
    EXPECT_THAT(ExtentOf(*image), IsNear(Vector4(10, 0, 40, 80)));
    EXPECT_EQ(image->preferredWidth(), 0) << "a sprite without border has no minimum size";

    // A hit counts as filled only where the mesh is.
    StepFrames();
    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(Canvas::Raycast({39, 50}));
    EXPECT_FALSE(Canvas::Raycast({41, 50}));

    image->SetPixelsPerUnitMultiplier(0);
    // The multiplier divides the border, so it is kept above zero.
    EXPECT_EQ(image->pixelsPerUnitMultiplier(), 0.01f);
    image->GetRectTransform().SetSize({-5, 100});
    EXPECT_TRUE(image->CurrentMesh().Vertices().empty());
}

TEST(SlicedFilledImage, TakesHitsWhereItIsFilledAndOpaque) {
    const auto atlas = WhiteTexture({400, 60});
    // Makes the bottom ten rows transparent, at four bytes per pixel.
    std::ranges::fill(atlas->EditPixels().first(400 * 10 * 4), 0);
    const auto image = AddGraphic<SlicedFilledImage>();
    image->SetSprite(Frame60(atlas, {20, 0}));
    image->SetFillAmount(0.4f);
    StepFrames();
    // Without a threshold the whole rectangle takes hits, even here, where it is neither filled
    // nor opaque.
    EXPECT_TRUE(Canvas::Raycast({90, 5}));

    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(Canvas::Raycast({38, 50}));
    EXPECT_FALSE(Canvas::Raycast({42, 50}));
    // The bottom border is drawn pixel for pixel, so height 8 falls in the ten transparent rows
    // and height 12 above them.
    EXPECT_FALSE(Canvas::Raycast({38, 8}));
    EXPECT_TRUE(Canvas::Raycast({38, 12}));
    image->SetFillDirection(Direction::Left);
    EXPECT_FALSE(Canvas::Raycast({58, 50}));
    EXPECT_TRUE(Canvas::Raycast({62, 50}));

    const LogCapture log;
    atlas->Readable = false;
    // This point is filled but transparent. When the alpha cannot be read the hit is accepted,
    // with a warning.
    EXPECT_TRUE(Canvas::Raycast({62, 8}));
    EXPECT_EQ(log.Count("whose sprite texture cannot be read"), 1);
}

TEST(SlicedFilledImage, AppearsWhenItsAtlasArrives) {
    OpenDisplay();
    const auto lateSprite = [] {
        auto sprite = Frame60(nullptr);
        sprite->AtlasName = "late";
        return sprite;
    };
    const auto shown = AddGraphic<SlicedFilledImage>(), hidden = AddGraphic<SlicedFilledImage>();
    const auto doomed = AddGraphic<SlicedFilledImage>();
    for (const auto& image : {shown, hidden, doomed}) {
        image->SetSprite(lateSprite());
        // Both sprites of an image are without texture, yet each image is tracked once, which
        // makes three.
        image->SetOverrideSprite(lateSprite());
    }
    EXPECT_EQ(SlicedFilledImage::TrackedTexturelessImages().size(), 3);
    EXPECT_THAT(DrawFrame()->GetPixel(50, 50), IsNear(Color::Black()));
    hidden->SetEnabled(false);
    // Setting a sprite on a disabled image must not put it back on the list.
    hidden->SetSprite(lateSprite());
    DestroyImmediate(doomed->Owner());
    EXPECT_EQ(SlicedFilledImage::TrackedTexturelessImages(), std::vector{shown});

    const auto atlas = std::make_shared<SpriteAtlas>();
    atlas->SetName("late");
    atlas->PackedTexture = WhiteTexture({64, 64});
    // Name and texture have to be set by now: registering is what brings the texture to the
    // waiting sprites, and the tracked image is redrawn without a call of its own.
    SpriteAtlas::Register(atlas);
    EXPECT_THAT(DrawFrame()->GetPixel(50, 50), IsNear(Color::White()));
    EXPECT_TRUE(SlicedFilledImage::TrackedTexturelessImages().empty());
    hidden->SetEnabled(true);
    // It was not tracked when the atlas came, but builds its mesh when enabled: 9 quads of 4
    // vertices.
    EXPECT_EQ(hidden->CurrentMesh().Vertices().size(), 36);
}

TEST(SlicedFilledImage, TakesItsOpacityFromAnAlphaTexture) {
    OpenDisplay();
    const auto sprite = Frame60();
    sprite->AlphaTexture = std::make_shared<Texture2D>(Vector2Int(1, 1), TextureFormat::R8);
    // 128 of 255 is an opacity of about 0.5, so white over the black background gives a red of
    // 0.5.
    sprite->AlphaTexture->EditPixels()[0] = 128;
    AddGraphic<SlicedFilledImage>()->SetSprite(sprite);
    EXPECT_NEAR(DrawFrame()->GetPixel(50, 50).r, 0.5f, 0.02f);
}

}  // namespace
