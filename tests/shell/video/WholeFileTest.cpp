/*
 * Measures how many bytes two players draw from a server that answers every request, the probe
 * included, with the whole file. Each test plays a clip to its end, once with the index first and
 * once with it last, and ServedPerByte() divides what was served by the file's size. The in-house
 * streamer may take about one file either way, the engine's player up to two when the index is
 * last.
 */
#include "ClipServer.h"
#include "RecordingPlayer.h"
#include "engine/gfx/Camera.h"
#include "engine/media/VideoPlayer.h"
#include "shell/video/decoder/StreamDownloadManager.h"

using namespace Engine;
using namespace testing;
using Answer = ClipServer::Answer;

namespace {

constexpr int ChunkSize = 262144;

/// The bytes that a server which answers every request with the whole file sends, per byte of the file, for one play
/// to the end.
double ServedPerByte(const ClipServer& server, size_t fileSize, const char* player, const char* clip) {
    const double ratio = static_cast<double>(server.Served()) / static_cast<double>(fileSize);
    // Printed even when the test passes, so that the ratio can be followed below its limit.
    std::printf("%s, %s: %.3f times the file, %zu requests besides a probe\n", player, clip, ratio,
                server.Requests().size());
    return ratio;
}

class InHouseStreamer : public PlayerTest {};

INSTANTIATE_TEST_SUITE_P(, InHouseStreamer, Bool(), ThreadMode);

}  // namespace

TEST_P(InHouseStreamer, ReadsAboutOnceTheFileOfAServerThatIgnoresRanges) {
    for (const char* clip : {"minute_index_first.mp4", "minute.mp4"}) {
        SCOPED_TRACE(clip);
        // Chunks cached by an earlier run would lower the count of bytes served.
        StreamDownloadManager::ClearAllCache();
        const Bytes file = Clips::Read(clip);
        ClipServer server(file, ChunkSize, [](int, int) { return Answer::IgnoresRange; });
        server.IgnoreTheProbesRange();
        _player->Stop();
        _player->Shown.clear();
        _player->Checksums.clear();
        _player->SetLooping(false);
        const Task<int> play = _player->PlayStreamVideo(server.Url(), PlayAlphaType::None, GetParam(), 1, true, false);
        ASSERT_TRUE(StepUntil([&] { return play.IsDone(); }));
        ASSERT_EQ(play.Result(), 0);
        // The count runs on across both clips, so the end of this play is a rise above its present
        // value.
        const int completions = _completions;
        ASSERT_TRUE(StepUntil([&] { return _completions > completions; }));
        EXPECT_THAT(_player->Checksums, ElementsAreArray(Clips::ExpectedChecksums("minute.mp4")));
        EXPECT_LE(ServedPerByte(server, file.size(), "in-house streamer", clip), 1.03);
    }
}

TEST(EngineStreamer, ReadsTheFileOfAServerThatIgnoresRangesOnceWithItsIndexFirstAndTwiceAtMostWithItLast) {
    const auto camera = Support::Spawn<Camera>();
    // With the index last, a player may pass the pictures once to reach it and again to show them,
    // hence 2.0.
    for (const auto& [clip, most] : {std::pair{"minute_index_first.mp4", 1.03}, {"minute.mp4", 2.0}}) {
        SCOPED_TRACE(clip);
        const Bytes file = Clips::Read(clip);
        ClipServer server(file, ChunkSize, [](int, int) { return Answer::IgnoresRange; });
        server.IgnoreTheProbesRange();
        const auto player = Support::Spawn<Engine::VideoPlayer>();
        player->PlayOnAwake = false;
        player->RenderMode = VideoRenderMode::CameraNearPlane;
        player->TargetCamera = camera;
        player->SetLooping(false);
        int ends = 0;
        std::vector<std::string> errors;
        player->LoopPointReached.Add([&](Engine::VideoPlayer&) { ++ends; });
        player->ErrorReceived.Add([&](Engine::VideoPlayer&, const std::string& text) { errors.push_back(text); });
        player->Url = server.Url();
        player->Play();
        // An error ends the wait too, so that the next line can print its text.
        ASSERT_TRUE(Support::StepUntil([&] { return ends > 0 || !errors.empty(); }, 0.05));
        EXPECT_THAT(errors, IsEmpty());
        EXPECT_GT(player->Frame(), 90);
        EXPECT_LE(ServedPerByte(server, file.size(), "engine player", clip), most);
        // The player's callbacks refer to locals of this round, so it has to go before they do.
        DestroyImmediate(&player->Owner());
    }
}
