#pragma once

#include <gmock/gmock.h>

#include "Clips.h"
#include "shell/video/decoder/DrovixVideoDecoderBase.h"
#include "support/Scenes.h"

/// A player that notes what it would draw.
class RecordingPlayer final : public DrovixVideoDecoderBase {
public:
    /// Every picture shown. The first of a play is handed over more than once by design, and noted once.
    std::vector<int64_t> Shown;
    std::vector<std::string> Checksums;
    bool IsVisible = false;

    using DrovixVideoDecoderBase::IsNextFrameDecoded;

private:
    void DisplayFrame(bool applyImmediately) override {
        DrovixVideoDecoderBase::DisplayFrame(applyImmediately);
        if (PlayFrameIndex() == 0 || (Shown.size() == 1 && Shown[0] == PlayFrameIndex())) return;
        Shown.push_back(PlayFrameIndex());
        Checksums.push_back(Clips::Checksum(*VideoFrame()));
    }

    void OnEnableRenderTarget() override { IsVisible = true; }
    void OnDisableRenderTarget() override { IsVisible = false; }
    void OnUpdateRenderTargetSize() override {}
    void OnInitMaterial() override {}
    void OnUpdateMaterial() override {}
};

/// A player and a count of its events. The parameter tells whether it decodes on a thread of its own.
class PlayerTest : public testing::TestWithParam<bool> {
protected:
    PlayerTest() {
        _player->OnFirstFrameRendered.Add([this] { ++_firstFrames; });
        _player->OnPlayCompleted.Add([this] { ++_completions; });
        _player->OnBuffering.Add([this](bool isBuffering) { _buffering.push_back(isBuffering); });
    }

    ~PlayerTest() override { Engine::DestroyImmediate(_object); }

    /// Steps are long enough for a frame to be due in each.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& done) { return Support::StepUntil(done, 0.05); }

    /// Waits for `count` more pictures, and answers with their frame indices.
    std::vector<int64_t> Show(size_t count) {
        const size_t before = _player->Shown.size();
        EXPECT_TRUE(StepUntil([&] { return _player->Shown.size() >= before + count; }));
        return {_player->Shown.begin() + before, _player->Shown.end()};
    }

    /// Steps the clock by a few milliseconds until the video completes, and expects every frame of the clip, each
    /// shown at the first step at or after its own time, counted from the first frame's. A step shows one frame, so
    /// a frame that shares its time with the one before comes a step after that one. The clock moves only once a
    /// decode thread has the next frame.
    void ExpectEachFrameAtItsOwnTime(const std::string& clip) {
        constexpr double Step = 0.004;
        const std::vector<double> times = Clips::ExpectedTimes(clip);
        const size_t first = _player->Shown.size() - 1;
        const int completions = _completions;
        std::vector<double> shownAt(1, 0);
        for (int step = 1; _completions == completions && step * Step < times.back() + 1; ++step) {
            ASSERT_TRUE(WaitUntil([&] { return _player->IsNextFrameDecoded(); }));
            Support::StepFrames(1, Step);
            shownAt.resize(_player->Shown.size() - first, step * Step);
        }
        EXPECT_EQ(_completions, completions + 1);
        EXPECT_EQ(std::vector(_player->Shown.begin() + first, _player->Shown.end()), Clips::Frames(1, times.size()));
        EXPECT_EQ(std::vector(_player->Checksums.begin() + first, _player->Checksums.end()),
                  Clips::ExpectedChecksums(clip));
        ASSERT_EQ(shownAt.size(), times.size());
        for (size_t frame = 1; frame < times.size(); ++frame) {
            const double due = times[frame] > times[frame - 1] ? times[frame] : shownAt[frame - 1] + Step;
            EXPECT_NEAR(shownAt[frame], due, Step + 1e-6) << "frame " << frame + 1;
        }
    }

    /// Waits, without stepping, for another thread.
    [[nodiscard]] static bool WaitUntil(const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 10000 && !done(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// Clips whose frames do not step by one interval.
    static constexpr const char* UnevenClips[] = {"variable_rate.mp4", "changing_rate.mp4", "b_frames.avi",
                                                  "long_frame.mp4"};

    const Engine::Ref<Engine::SceneObject> _object = Engine::SceneObject::Create("Player");
    const Engine::Ref<RecordingPlayer> _player = _object->AddComponent<RecordingPlayer>();
    int _firstFrames = 0;
    int _completions = 0;
    std::vector<bool> _buffering;
};

inline std::string ThreadMode(const testing::TestParamInfo<bool>& mode) {
    return mode.param ? "DecodeThread" : "MainThread";
}
