#include "ClipServer.h"
#include "Clips.h"
#include "shell/video/playback/DrovixVideoPlayback.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Fish::VideoPlayback;

namespace {

/// The in-house backend, from memory or streamed, over a clip whose frames do not all stay for one interval. A
/// frame's own time counts from the first frame's, which in the AVI comes after the stream's start.
class InHousePlaybackTime : public testing::Test {
protected:
    ~InHousePlaybackTime() override {
        _playback.Dispose();
        DestroyImmediate(_object);
    }

    /// Plays from the start, and waits for the first picture.
    void Start(const std::string& clip, bool isStreamed) {
        _playback.Stop();
        auto source = std::make_shared<VideoSourceDescriptor>();
        if (isStreamed) {
            _server.emplace(Clips::Read(clip), DefaultChunkSize);
            source->PathOrUrl = _server->Url();
        } else {
            source->Kind = VideoSourceKind::TextAssetBytes;
            source->OrvexObjectRef = Clips::Load(clip);
        }
        _playback.SetIsLooping(false);
        _playback.SetSource(source);
        _playback.Prepare();
        _playback.Play();
        ASSERT_TRUE(Support::StepUntil([&] { return _decoder->PlayFrameIndex() > 0; }));
    }

    /// Sets a time within the `frame`th of the clip (from 0) or past the last, and expects that frame on screen, and
    /// `Time` to read its own time and one interval; and, once every frame has been seen, the same frame when the time
    /// read is set again after another.
    void ExpectFrameAt(const std::string& clip, size_t frame, bool isEveryFrameSeen) {
        const std::vector<double> times = Clips::ExpectedTimes(clip);
        const std::vector<std::string> checksums = Clips::ExpectedChecksums(clip);
        const double interval = _decoder->FrameInterval();
        const bool isPastTheEnd = frame >= times.size();
        frame = std::min(frame, times.size() - 1);
        const double length = frame + 1 < times.size() ? times[frame + 1] - times[frame] : interval;
        const double time = isPastTheEnd ? times.back() + 10 : times[frame] + interval + length / 2;
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1 << " of " << times.size() << " at " << time << " s");

        _playback.SetTime(time);
        ASSERT_TRUE(_decoder->VideoFrame());
        EXPECT_EQ(Clips::Checksum(*_decoder->VideoFrame()), checksums[frame]);
        const double read = _playback.Time();
        EXPECT_NEAR(read, times[frame] + interval, interval / 10);
        if (!isEveryFrameSeen) return;
        _playback.SetTime(frame > 0 ? times[frame - 1] + interval : 0);
        _playback.SetTime(read);
        EXPECT_EQ(Clips::Checksum(*_decoder->VideoFrame()), checksums[frame]) << "set to the time read, " << read;
    }

    static constexpr int DefaultChunkSize = 262144;

    const Ref<SceneObject> _object = SceneObject::Create("Video");
    const Ref<DrovixVideoDecoder> _decoder = _object->AddComponent<DrovixVideoDecoder>();
    DrovixVideoPlayback _playback{_decoder};
    std::optional<ClipServer> _server;
};

}  // namespace

TEST_F(InHousePlaybackTime, ShowsTheFrameOnScreenAtTheTimeSetWhateverTheRate) {
    for (const std::string clip : {"variable_rate.mp4", "changing_rate.mp4", "b_frames.avi", "long_frame.mp4"}) {
        for (const bool isStreamed : {false, true}) {
            SCOPED_TRACE(testing::Message() << clip << (isStreamed ? ", streamed" : ", from memory"));
            const size_t count = Clips::ExpectedTimes(clip).size();
            // Frames not seen yet are found by their time in the file.
            ASSERT_NO_FATAL_FAILURE(Start(clip, isStreamed));
            _playback.Pause();
            for (const size_t frame : {count / 2, count - 2}) {
                ExpectFrameAt(clip, frame, false);
            }

            // Frames seen are found by the time noted of each.
            ASSERT_NO_FATAL_FAILURE(Start(clip, isStreamed));
            ASSERT_TRUE(Support::StepUntil([&] { return _decoder->IsPause(); }, 0.05));
            for (const size_t frame : {size_t(1), count / 3, count / 2, count * 3 / 4, count - 1, count}) {
                ExpectFrameAt(clip, frame, true);
            }
        }
    }
}

TEST_F(InHousePlaybackTime, PlaysOnToTheLastFrameFromATimeSetAheadOfTheFramesSeen) {
    for (const std::string clip : {"variable_rate.mp4", "changing_rate.mp4", "b_frames.avi", "long_frame.mp4"}) {
        for (const bool isStreamed : {false, true}) {
            SCOPED_TRACE(testing::Message() << clip << (isStreamed ? ", streamed" : ", from memory"));
            const std::vector<std::string> checksums = Clips::ExpectedChecksums(clip);
            const size_t from = checksums.size() / 2;
            ASSERT_NO_FATAL_FAILURE(Start(clip, isStreamed));
            _playback.Pause();
            ExpectFrameAt(clip, from, false);

            std::vector<std::string> shown = {Clips::Checksum(*_decoder->VideoFrame())};
            int completions = 0;
            _decoder->OnPlayCompleted.Add([&] { ++completions; });
            _playback.Play();
            ASSERT_TRUE(Support::StepUntil(
                [&] {
                    if (const std::string now = Clips::Checksum(*_decoder->VideoFrame()); now != shown.back())
                        shown.push_back(now);
                    return completions > 0;
                },
                0.004));
            EXPECT_EQ(shown, std::vector(checksums.begin() + static_cast<ptrdiff_t>(from), checksums.end()));
        }
    }
}
