#include "ClipServer.h"
#include "RecordingPlayer.h"
#include "engine/media/VideoPlayer.h"

using namespace Engine;

namespace {

/// Clips whose frames are uneven for a seek, each with times that it is worth asking for beside those of `Seeks`.
const struct {
    const char* Clip;
    std::vector<double> Times;
} UnevenClips[] = {
    {"rate_change.mp4", {3.9, 3.0}},  // Back into the part of the other rate.
    {"b_frames.avi", {0}},            // Its first frame comes an interval after the stream's start.
    {"mjpeg.avi", {0.1}},             // Between two frames, nearer the later.
    {"paired_times.mkv", {}},
    {"fragments.mp4", {2.9}},  // Past fragments that it has not read.
};

/// Times to seek to: first the clip's own; then those of frames across the clip, and times between two frames, forward,
/// then backward, then in no order and some again.
std::vector<double> Seeks(const std::vector<double>& times, const std::vector<double>& own) {
    std::vector<double> across;
    for (const size_t frame : {times.size() / 7, times.size() / 3, times.size() / 2, times.size() - 2}) {
        across.push_back(times[frame]);
        across.push_back((times[frame] + times[frame + 1]) / 2);
    }
    std::vector<double> seeks = own;
    seeks.insert(seeks.end(), across.begin(), across.end());
    seeks.insert(seeks.end(), across.rbegin(), across.rend());
    for (const size_t i : {3, 3, 6, 1, 1, 5, 0, 7}) {
        seeks.push_back(across[i]);
    }
    return seeks;
}

/// The frame of ffmpeg's on screen at that time: the last whose time is at most that.
size_t ExpectedFrameAt(const std::vector<double>& times, double time) {
    constexpr double Rounding = 1e-6;
    const auto after = std::upper_bound(times.begin(), times.end(), time + Rounding);
    return after == times.begin() ? 0 : static_cast<size_t>(after - times.begin()) - 1;
}

class Seeking : public testing::Test {
protected:
    ~Seeking() override { DestroyImmediate(_object); }

    /// Expects each seek to show ffmpeg's frame at that time, by its checksum, and its time from the first frame.
    void ExpectFfmpegsFrames(const std::string& clip, const std::vector<double>& own) {
        const std::vector<double> times = Clips::ExpectedTimes(clip);
        const std::vector<std::string> checksums = Clips::ExpectedChecksums(clip);
        EXPECT_EQ(Clips::Checksum(*_player->VideoFrame()), checksums[0]);
        EXPECT_NEAR(_player->PlayFrameTime(), 0, 1e-6);
        for (const double time : Seeks(times, own)) {
            _player->ShowFrameAt(time);
            const size_t frame = ExpectedFrameAt(times, time);
            ASSERT_TRUE(_player->VideoFrame());
            EXPECT_EQ(Clips::Checksum(*_player->VideoFrame()), checksums[frame])
                << "at " << time << " s, where frame " << frame + 1 << " of " << times.size() << " begins at "
                << times[frame] << " s";
            EXPECT_NEAR(_player->PlayFrameTime(), times[frame], 1e-6) << "at " << time << " s";
        }
    }

    const Engine::Ref<SceneObject> _object = SceneObject::Create("Player");
    const Engine::Ref<RecordingPlayer> _player = _object->AddComponent<RecordingPlayer>();
};

/// Which of a clip's frames, as ffmpeg turns them into RGBA, a picture is nearest, and by how much on average.
std::pair<size_t, double> NearestFrame(const Bytes& frames, const Texture2D& picture) {
    const ByteView pixels = picture.Pixels();
    const size_t size = pixels.size(), row = 4 * static_cast<size_t>(picture.Size().x);
    std::pair<size_t, double> nearest(0, 256);
    for (size_t frame = 0; (frame + 1) * size <= frames.size(); ++frame) {
        int64_t difference = 0;
        // The picture's bottom row comes first, and ffmpeg's top row.
        for (size_t at = 0; at < size; ++at) {
            const size_t mirrored = (size / row - 1 - at / row) * row + at % row;
            difference += std::abs(frames[frame * size + mirrored] - pixels[at]);
        }
        const double average = static_cast<double>(difference) / static_cast<double>(size);
        if (average < nearest.second) nearest = {frame, average};
    }
    return nearest;
}

}  // namespace

TEST_F(Seeking, TheInHousePlayerShowsFfmpegsFrameAtTheTimeInAnyOrder) {
    for (const auto& [clip, own] : UnevenClips) {
        for (const bool isStreamed : {false, true}) {
            SCOPED_TRACE(testing::Message() << clip << (isStreamed ? ", streamed" : ", from memory"));
            _player->Stop();
            std::optional<ClipServer> server;
            if (isStreamed) {
                server.emplace(Clips::Read(clip), 262144);
                const Task<int> play = _player->PlayStreamVideo(server->Url(), PlayAlphaType::None, false);
                ASSERT_TRUE(Support::StepUntil([&] { return play.IsDone(); }));
                ASSERT_EQ(play.Result(), 0);
            } else {
                ASSERT_EQ(_player->PlayVideo(Clips::Load(clip), PlayAlphaType::None, false), 0);
            }
            _player->Pause();
            ExpectFfmpegsFrames(clip, own);
        }
    }
}

TEST(EngineSeeking, ThePlayerShowsFfmpegsFrameAtTheTimeInAnyOrder) {
    const auto player = Support::Spawn<Engine::VideoPlayer>();
    player->PlayOnAwake = false;
    for (const auto& [clip, own] : UnevenClips) {
        // It counts time from the file's start, as its sound does.
        if (std::string_view(clip) == "b_frames.avi") continue;
        SCOPED_TRACE(clip);
        player->Url = Clips::PathOf(clip);
        player->Prepare();
        ASSERT_TRUE(Support::StepUntil([&] { return player->IsPrepared(); }));
        const std::vector<double> times = Clips::ExpectedTimes(clip);
        const Bytes frames = Files::ReadBytes(Clips::PathOf(clip).replace_extension("rgba"));
        for (const double time : Seeks(times, own)) {
            player->SetTime(time);
            const size_t frame = ExpectedFrameAt(times, time);
            // Frames in which no time passes, until the picture of the seek has come; it then stays.
            std::pair<size_t, double> seen(times.size(), 256);
            for (int step = 0; step < 200 && seen.first != frame; ++step) {
                Support::StepFrames(1, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                seen = NearestFrame(frames, dynamic_cast<const Texture2D&>(*player->GetTexture()));
            }
            EXPECT_EQ(seen.first + 1, frame + 1)
                << "at " << time << " s, where frame " << frame + 1 << " begins at " << times[frame] << " s";
            EXPECT_LT(seen.second, 2) << "steps of 255 on average, at " << time << " s";
        }
    }
}
