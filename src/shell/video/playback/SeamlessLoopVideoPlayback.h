#pragma once

#include "shell/video/playback/IVideoPlayback.h"

namespace Fish::VideoPlayback {

/// Loops a video on two players in turn: when one ends, the other is waiting, prepared, at time 0. It owns both.
class SeamlessLoopVideoPlayback final : public ISeamlessLoopPlayback {
public:
    /// Without `b`, `a` loops by itself.
    SeamlessLoopVideoPlayback(std::unique_ptr<IVideoPlayback> a, std::unique_ptr<IVideoPlayback> b);

    /// Null is a warning, and leaves a running loop alone.
    void Setup(SourcePtr source) override;
    void Cleanup() override { CleanupPlayback(); }
    void Dispose() override;

private:
    void CleanupPlayback();
    void OnSinglePrepared();
    void OnAPrepared();
    void OnBPrepared();
    void TryStartFirst();
    void OnALoopPoint() { HandOver(*_a, *_b); }
    void OnBLoopPoint() { HandOver(*_b, *_a); }
    static void HandOver(IVideoPlayback& ended, IVideoPlayback& waiting);

    std::unique_ptr<IVideoPlayback> _a;
    std::unique_ptr<IVideoPlayback> _b;
    bool _disposed = false;
    bool _aPrepared = false;
    bool _bPrepared = false;
    bool _firstPlayStarted = false;
};

}  // namespace Fish::VideoPlayback
