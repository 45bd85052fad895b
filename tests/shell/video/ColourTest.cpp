/*
 * Compares the colours that two players put on the screen, the in-house decoder and the engine's,
 * with those that the ffmpeg command made of the same clips. The clips show a grid of plain
 * blocks; the middle pixel of each is taken from the stored RGB and from a screen of the picture's
 * size, and the two lists are compared in the same order, from the top left. A last test needs no
 * screen and checks how the range follows from a frame's fields.
 */
#include <gmock/gmock.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "Clips.h"
#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Camera.h"
#include "engine/media/VideoPlayer.h"
#include "shell/video/decoder/DrovixVideoDecoder.h"
#include "support/Pixels.h"
#include "support/Scenes.h"

using namespace Engine;

namespace {

/// The clips' picture: blocks of this size, three across and two down (CMakeLists.txt).
constexpr int Block = 64;
// 192 by 128. The screen is opened at this size too, so that a place in the picture is the same
// place on the screen, apart from the flip.
constexpr Vector2Int Picture(3 * Block, 2 * Block);

/// A clip in every matrix and range that the tests make; the first says nothing of either.
const char* const ColourClips[] = {"colours_bt601_tv", "colours_bt601_pc", "colours_bt709_tv", "colours_bt709_pc"};

/// The middle of each block, from the top left, as the ffmpeg command turns it into RGB.
std::vector<Color> ExpectedBlocks(const std::string& clip) {
    const Bytes rgb = Clips::Read(clip + ".rgb");
    std::vector<Color> blocks;
    for (int y = Block / 2; y < Picture.y; y += Block) {
        for (int x = Block / 2; x < Picture.x; x += Block) {
            // Three bytes a pixel, rows from the top without padding. The first block's middle,
            // (32, 32), starts at byte 3 * (32 * 192 + 32) = 18528. A file that is too short makes
            // at() throw.
            const uint8_t* pixel = &rgb.at(3 * (y * Picture.x + x));
            blocks.push_back(Color32(pixel[0], pixel[1], pixel[2], 255).ToColor());
        }
    }
    return blocks;
}

/// The same on a screen of the picture's size, whose origin is at the bottom.
std::vector<Color> SeenBlocks(const Texture2D& screen) {
    std::vector<Color> blocks;
    for (int y = Block / 2; y < Picture.y; y += Block) {
        for (int x = Block / 2; x < Picture.x; x += Block) {
            // Row 32 from the top is row 127 - 32 = 95 from the bottom. The loops must keep the
            // order of ExpectedBlocks, since the lists are compared by index.
            blocks.push_back(screen.GetPixel(x, Picture.y - 1 - y));
        }
    }
    return blocks;
}

/// Four steps of 255 either way are left for rounding, in which converters differ; a wrong matrix or range puts some
/// block seven or more off.
void ExpectBlocks(const std::string& clip, const Texture2D& screen) {
    const std::vector<Color> expected = ExpectedBlocks(clip), seen = SeenBlocks(screen);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Red, green and blue; alpha is left out. The components run from 0 to 1 and are scaled to
        // steps of 255.
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(seen[i].ToVector()[channel] * 255, expected[i].ToVector()[channel] * 255, 4)
                << clip << ", block " << i << ", channel " << channel << ": " << seen[i].ToString();
        }
    }
}

class VideoColours : public testing::Test {
protected:
    VideoColours() { Support::OpenDisplay(Picture); }

    // As a member, it is spawned before the constructor's body opens the display. The engine's
    // player draws to it.
    const Ref<Camera> _camera = Support::Spawn<Camera>();
};

}  // namespace

TEST_F(VideoColours, TheInHouseDecoderShowsEachMatrixAndRangeAsTheFfmpegCommandConvertsIt) {
    // Anchors from corner to corner with no extra size stretch the image over the whole canvas,
    // which the block positions rely on.
    const auto player = Support::Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "RawImage"}, {"type": "DrovixVideoDecoder", "disableAutoSize": true}]}]})")
                            ->GetComponentInChildren<DrovixVideoDecoder>();
    // One player shows all the clips in turn, so a matrix or range left over from the clip before
    // would show as wrong colours.
    for (const std::string clip : ColourClips) {
        ASSERT_TRUE(player->ChangeVideo(Clips::Load(clip + ".mp4"), PlayAlphaType::None, false));
        ExpectBlocks(clip, *Support::DrawFrame());
    }
}

TEST_F(VideoColours, TheInHouseDecoderFollowsAChangeOfMatrixAndRangeAndKeepsItsChromaKey) {
    const auto player = Support::Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [{
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "RawImage"}, {"type": "DrovixVideoDecoder", "disableAutoSize": true}]}]})")
                            ->GetComponentInChildren<DrovixVideoDecoder>();
    // The colours change within the clip, and from frame 4 on the second kind is expected: bt709
    // in tv range before, bt601 in pc range after.
    const auto reachesSecondHalf = [&] { return Support::StepUntil([&] { return player->PlayFrameIndex() >= 4; }); };

    ASSERT_TRUE(player->ChangeVideo(Clips::Load("colours_changing.h264"), PlayAlphaType::None, false));
    ExpectBlocks("colours_bt709_tv", *Support::DrawFrame());
    ASSERT_TRUE(reachesSecondHalf());
    ExpectBlocks("colours_bt601_pc", *Support::DrawFrame());

    // Loaded again from the start, so that the change of colours happens once more, this time
    // after a key has been set.
    ASSERT_TRUE(player->ChangeVideo(Clips::Load("colours_changing.h264"), PlayAlphaType::ChromaKey, false));
    Support::DrawFrame();
    const Color key(0.2f, 0.4f, 0.6f, 1);
    player->SetChromaKeyColor(key);
    player->SetChromaKeyCutoff(0.35f);
    ASSERT_TRUE(reachesSecondHalf());
    // Draws with the new colours before the key is read back, so that a key lost in the change
    // would be noticed.
    Support::DrawFrame();
    EXPECT_EQ(player->GetChromaKeyColor(), key);
    EXPECT_FLOAT_EQ(player->GetChromaKeyCutoff(), 0.35f);
}

TEST_F(VideoColours, TheEnginePlayerShowsEachMatrixAndRangeAsTheFfmpegCommandConvertsIt) {
    const auto player = Support::Spawn<VideoPlayer>();
    player->PlayOnAwake = false;
    player->RenderMode = VideoRenderMode::CameraNearPlane;
    player->TargetCamera = _camera;
    for (const std::string clip : ColourClips) {
        player->Url = Clips::PathOf(clip + ".mp4");
        player->Prepare();
        // Preparing takes some frames; a clip that never gets ready ends the test here instead of
        // comparing an old picture.
        ASSERT_TRUE(Support::StepUntil([&] { return player->IsPrepared(); }));
        Support::StepFrames(2);
        ExpectBlocks(clip, *Support::DrawFrame());
    }
}

TEST(PictureColours, AreInTheRangeThatTheFrameSaysOrElseInThatOfItsPictureFormat) {
    using Colours = DrovixVideoDecoderBase::PictureColours;
    // A range stated by the frame decides. When it is unspecified, YUVJ420P means full range and
    // plain YUV420P limited.
    const struct {
        AVPixelFormat format;
        AVColorRange range;
        bool isFullRange;
    } cases[] = {
        {AV_PIX_FMT_YUV420P, AVCOL_RANGE_UNSPECIFIED, false}, {AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, false},
        {AV_PIX_FMT_YUV420P, AVCOL_RANGE_JPEG, true},         {AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_UNSPECIFIED, true},
        {AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_JPEG, true},
    };
    for (const auto& [format, range, isFullRange] : cases) {
        // Zeroed, so that the two fields set below are all that differs between the cases.
        AVFrame frame{};
        frame.format = format;
        frame.color_range = range;
        EXPECT_EQ(Colours::Of(frame).IsFullRange, isFullRange)
            << av_get_pix_fmt_name(format) << " " << av_color_range_name(range);
    }
}
