/*
 * Hides the gap at a loop's end by alternating two players on the same source. `Setup` clears the
 * former run, prepares both, and starts the first once both are ready; from then on each loop
 * point hands over to the other player. With a single player, the player's own looping is used
 * instead.
 */
#include "shell/video/playback/SeamlessLoopVideoPlayback.h"

namespace Fish::VideoPlayback {

SeamlessLoopVideoPlayback::SeamlessLoopVideoPlayback(std::unique_ptr<IVideoPlayback> a,
                                                     std::unique_ptr<IVideoPlayback> b)
    : _a(std::move(a)), _b(std::move(b)) {
    if (!_a) throw Engine::ArgumentError("A seamless loop needs its first player");
}

void SeamlessLoopVideoPlayback::Setup(SourcePtr source) {
    if (!source) return Warn("SeamlessLoopVideoPlayback.Setup: source is null");
    if (_disposed) return;
    CleanupPlayback();

    _a->SetSource(source);
    // With two players neither may loop by itself, as the end of each is the cue for the other.
    _a->SetIsLooping(!_b);
    if (!_b) {
        _a->OnPrepared.Add({this, &SeamlessLoopVideoPlayback::OnSinglePrepared});
        return _a->Prepare();
    }
    _b->SetSource(source);
    _b->SetIsLooping(false);
    // Listeners are added before `Prepare`, so that a completion raised within it is not missed.
    _a->OnPrepared.Add({this, &SeamlessLoopVideoPlayback::OnAPrepared});
    _b->OnPrepared.Add({this, &SeamlessLoopVideoPlayback::OnBPrepared});
    _a->OnLoopPointReached.Add({this, &SeamlessLoopVideoPlayback::OnALoopPoint});
    _b->OnLoopPointReached.Add({this, &SeamlessLoopVideoPlayback::OnBLoopPoint});
    _a->Prepare();
    _b->Prepare();
}

void SeamlessLoopVideoPlayback::OnSinglePrepared() {
    // Removed on first use, so a later preparation does not start playback again.
    _a->OnPrepared.Remove({this, &SeamlessLoopVideoPlayback::OnSinglePrepared});
    _a->Play();
}

void SeamlessLoopVideoPlayback::OnAPrepared() {
    _aPrepared = true;
    TryStartFirst();
}

void SeamlessLoopVideoPlayback::OnBPrepared() {
    _bPrepared = true;
    TryStartFirst();
}

void SeamlessLoopVideoPlayback::TryStartFirst() {
    // The flag is spent only when both are ready: if A comes first, the test stops at
    // `_bPrepared`; B's event then sets the flag and plays A, and further events do nothing.
    if (_aPrepared && _bPrepared && !std::exchange(_firstPlayStarted, true)) _a->Play();
}

void SeamlessLoopVideoPlayback::HandOver(IVideoPlayback& ended, IVideoPlayback& waiting) {
    ended.Pause();
    // Rewound at once, to be ready for its next turn.
    ended.SetTime(0);
    waiting.Play();
}

void SeamlessLoopVideoPlayback::CleanupPlayback() {
    // Keeps a second `Dispose` from stopping players that are already disposed.
    if (_disposed) return;
    _a->OnPrepared.Remove({this, &SeamlessLoopVideoPlayback::OnAPrepared});
    _a->OnPrepared.Remove({this, &SeamlessLoopVideoPlayback::OnSinglePrepared});
    _a->OnLoopPointReached.Remove({this, &SeamlessLoopVideoPlayback::OnALoopPoint});
    _a->Stop();
    if (_b) {
        _b->OnPrepared.Remove({this, &SeamlessLoopVideoPlayback::OnBPrepared});
        _b->OnLoopPointReached.Remove({this, &SeamlessLoopVideoPlayback::OnBLoopPoint});
        _b->Stop();
    }
    _aPrepared = _bPrepared = _firstPlayStarted = false;
}

void SeamlessLoopVideoPlayback::Dispose() {
    CleanupPlayback();
    _a->Dispose();
    if (_b) _b->Dispose();
    // Set last, because `CleanupPlayback` returns early once it is true.
    _disposed = true;
}

}  // namespace Fish::VideoPlayback
