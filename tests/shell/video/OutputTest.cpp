/*
 * Plays short clips through the two players that draw, one on a RawImage and one on a mesh, and
 * checks the pixels that reach the screen, the image's size and the renderer's materials. A pixel
 * test opens the screen first, then builds a player whose picture fills it, and compares the four
 * quarters with expected colours. Both players go through the same table of alpha types by way of
 * their base class.
 */
#include <gmock/gmock.h>

#include "Clips.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Image.h"
#include "shell/video/decoder/DrovixVideo3DRenderer.h"
#include "shell/video/decoder/DrovixVideoDecoder.h"
#include "support/Matchers.h"
#include "support/Pixels.h"
#include "support/Scenes.h"

using namespace Engine;
using Support::IsNear;

namespace {

constexpr Vector2Int ScreenSize(400, 240);

const Color Red(1, 0, 0);
const Color Green(0, 1, 0);
const Color Grey(0.75f, 0.75f, 0.75f);
const Color Black(0, 0, 0);
// The camera clears to the same blue, so it shows wherever the video lets it through. A masked
// look is picture times mask plus backdrop times the rest: red under the grey mask of 0.75 gives
// (0.75, 0, 0.25).
const Color Backdrop(0, 0, 1);

/// Top left, top right, bottom left, bottom right.
using Quarters = std::array<Color, 4>;

/// How "quarters.mp4" looks over the backdrop. As a mask, green lets 0.587 through.
const std::pair<PlayAlphaType, Quarters> Looks[] = {
    {PlayAlphaType::None, {Red, Green, Grey, Black}},
    {PlayAlphaType::RightSide, {Color(0.587f, 0, 0.413f), Color(0.587f, 0, 0.413f), Backdrop, Backdrop}},
    {PlayAlphaType::BottomSide, {Color(0.75f, 0, 0.25f), Backdrop, Color(0.75f, 0, 0.25f), Backdrop}},
    {PlayAlphaType::ChromaKey, {Red, Backdrop, Grey, Black}},
};

/// Every pixel counts, right up to the edges of the screen, but for those where the quarters meet.
void ExpectOnScreen(const Quarters& expected) {
    constexpr float seam = 10;
    const Vector2 half = Vector2(ScreenSize) / 2.0f;
    const auto screen = Support::DrawFrame();
    for (int i = 0; i < 4; ++i) {
        // Screen y grows upwards, so the top quarters have the greater y. Quarter 0 starts at (0,
        // 130) and is 190 by 110 pixels; quarter 1 starts at x 210 and ends at the screen's edge,
        // 400.
        const Rect area{i % 2 == 0 ? 0 : half.x + seam, i < 2 ? half.y + seam : 0, half.x - seam, half.y - seam};
        EXPECT_EQ(Support::CountPixelsUnlike(*screen, expected[i], area), 0)
            << "quarter " << i << " is " << screen->GetPixel(area.x + 20, area.y + 20).ToString();
    }
}

void OpenScreen() {
    Support::OpenDisplay(ScreenSize);
    // Half the view's height is 1.2 units, which makes it 2.4 high and, on a screen of 400 by 240,
    // 4 wide: just what the scaled quad of the mesh player covers.
    Support::Instantiate(R"({"position": [0, 0, -5], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 1.2, "backgroundColor": "#0000FF"}]})");
}

/// Stretched over the screen.
Ref<DrovixVideoDecoder> NewImagePlayer() {
    // Auto-sizing is off because it would replace the stretched size with the picture's own.
    return Support::Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "RawImage"}, {"type": "DrovixVideoDecoder", "disableAutoSize": true}]}]})")
        ->GetComponentInChildren<DrovixVideoDecoder>();
}

Ref<DrovixVideo3DRenderer> NewMeshPlayer() {
    return Support::Instantiate(R"({"scale": [4, 2.4, 1], "components": [
            {"type": "MeshRenderer", "mesh": {"primitive": "Quad"}}, {"type": "DrovixVideo3DRenderer"}]})")
        ->GetComponent<DrovixVideo3DRenderer>();
}

void ExpectEveryAlphaType(DrovixVideoDecoderBase& player) {
    for (const auto& [alphaType, look] : Looks) {
        SCOPED_TRACE(static_cast<int>(alphaType));
        ASSERT_TRUE(player.ChangeVideo(Clips::Load("quarters.mp4"), alphaType, false));
        // If the decoded frame had no padding, the looks could not show that padding is cut off.
        ASSERT_GT(player.VideoWidth(), player.VideoValidWidth());
        ExpectOnScreen(look);
    }
    // The loop ends on the chroma key, so this changes the alpha type of a video that is already
    // playing, without opening it again.
    player.SetAlphaType(Looks[1].first);
    ExpectOnScreen(Looks[1].second);
    player.Stop();
    ExpectOnScreen({Backdrop, Backdrop, Backdrop, Backdrop});
}

}  // namespace

TEST(VideoOutput, ARawImageShowsEveryAlphaTypeUprightAndWithoutPadding) {
    OpenScreen();
    ExpectEveryAlphaType(*NewImagePlayer());
}

TEST(VideoOutput, AMeshShowsEveryAlphaTypeUprightAndWithoutPadding) {
    OpenScreen();
    const auto player = NewMeshPlayer();
    ExpectEveryAlphaType(*player);

    player->PlayVideo(player->bytesFile, PlayAlphaType::None, false);
    player->SetReverseY(false);
    ExpectOnScreen({Grey, Black, Red, Green});
}

TEST(VideoOutput, TheChromaKeyFollowsItsParameters) {
    OpenScreen();
    const auto player = NewImagePlayer();
    player->PlayVideo(Clips::Load("quarters.mp4"), PlayAlphaType::None, false);
    // While the chroma key is not in use the call changes nothing: the getters still read the
    // default green and 0.2.
    player->SetChromaKeyParams(Red, 1, 1, 0, 0);
    EXPECT_THAT(player->GetChromaKeyColor(), IsNear(Green));
    EXPECT_EQ(player->GetChromaKeyCutoff(), 0.2f);

    player->SetAlphaType(PlayAlphaType::ChromaKey);
    EXPECT_EQ(player->GetChromaKeyColorFeathering(), 0.33f);
    // Feathering is clamped to the range 0 to 1, so -1 reads back as 0 and 2 as 1.
    player->SetChromaKeyParams(Red, 0.1f, -1, 2, 0.25f);
    EXPECT_EQ(player->GetChromaKeyColorFeathering(), 0);
    EXPECT_EQ(player->GetChromaKeyMaskFeathering(), 1);
    EXPECT_EQ(player->GetChromaKeySharpening(), 0.25f);
    ExpectOnScreen({Backdrop, Green, Grey, Black});

    // A wider cutoff reaches colours further from red: grey and black now go as well, while green
    // stays.
    player->SetChromaKeyCutoff(0.7f);
    ExpectOnScreen({Backdrop, Green, Backdrop, Backdrop});
}

TEST(VideoOutput, ARawImageTakesTheSizeOfThePicture) {
    const auto player = NewImagePlayer();
    const auto image = player->GetComponent<RawImage>();
    player->disableAutoSize = false;
    // A mask takes up half of the picture: on the right it leaves 100 of the 200 pixels of width,
    // and at the bottom it leaves 60 of height.
    const struct {
        const char* clip;
        PlayAlphaType alphaType;
        Vector2 size;
    } cases[] = {{"plain.mp4", PlayAlphaType::None, {200, 120}},
                 {"plain.mp4", PlayAlphaType::RightSide, {100, 120}},
                 {"short.mp4", PlayAlphaType::BottomSide, {220, 60}}};
    for (const auto& [clip, alphaType, size] : cases) {
        ASSERT_TRUE(player->ChangeVideo(Clips::Load(clip), alphaType, true, 1, false));
        ASSERT_TRUE(Support::StepUntil([&] { return image->Enabled(); }));
        EXPECT_THAT(image->GetRectTransform().LocalRect().Size(), IsNear(size));
        EXPECT_FLOAT_EQ(image->UvRect().Size().x,
                        alphaType == PlayAlphaType::RightSide ? 1 : size.x / image->GetTexture()->Width());
    }
}

TEST(VideoOutput, AMeshPlayerHoldsOneMaterialSlotUntilItIsDestroyed) {
    const auto player = NewMeshPlayer();
    const auto renderer = player->GetComponent<MeshRenderer>();
    const auto own = std::make_shared<Material>();
    const auto shaders = [&] {
        std::vector<std::string> names;
        for (const auto& material : renderer->SharedMaterials()) {
            names.push_back(material ? material->GetShader()->Name() : "");
        }
        return names;
    };
    renderer->SetSharedMaterials({own, own});
    player->SetMaterialIndex(1);
    player->PlayVideo(Clips::Load("short.mp4"), PlayAlphaType::None, false);
    EXPECT_THAT(shaders(), testing::ElementsAre("Unlit", "DrovixVideo/YUV420P_3D"));
    // There is no slot 5, so the player moves to slot 0. The slot it leaves becomes empty; the
    // material that it replaced there is not put back.
    player->SetMaterialIndex(5);
    EXPECT_THAT(shaders(), testing::ElementsAre("DrovixVideo/YUV420P_3D", ""));
    DestroyImmediate(player);
    EXPECT_THAT(shaders(), testing::ElementsAre("", ""));
}
