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

    const Engine::Ref<Engine::SceneObject> _object = Engine::SceneObject::Create("Player");
    const Engine::Ref<RecordingPlayer> _player = _object->AddComponent<RecordingPlayer>();
    int _firstFrames = 0;
    int _completions = 0;
    std::vector<bool> _buffering;
};

inline std::string ThreadMode(const testing::TestParamInfo<bool>& mode) {
    return mode.param ? "DecodeThread" : "MainThread";
}
