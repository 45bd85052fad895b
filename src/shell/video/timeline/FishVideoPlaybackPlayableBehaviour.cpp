/*
 * Keeps a view's video in step with one timeline clip. PrepareVideo hands over the source and
 * hooks the backend's events; playback starts when the clip is active and the preparation has been
 * answered, whichever comes last. From then on FollowTimeline moves the video's clock, and
 * ProcessFrame applies the weight. In edit mode the video is paused and moved to the cursor's time
 * instead. Clips can share a view, so backend access goes through Backend, which returns null once
 * this clip has yielded.
 */
#include "shell/video/timeline/FishVideoPlaybackPlayableBehaviour.h"

#include "shell/video/playback/OrvexVideoPlayerPlayback.h"

using namespace Engine;

namespace Fish::VideoPlayback::Timeline {
namespace {

using Self = FishVideoPlaybackPlayableBehaviour;

/// Scrubbing by less than this, in seconds, shows no other frame.
constexpr double MinEditorStep = 1.0 / 90;

/// Calls `direct` with the settings of each track, or `routed` with its audio source, as the player sends its sound.
void ForEachAudioTrack(VideoPlayer& player, const VideoClip& clip, const auto& direct, const auto& routed) {
    // The clip gives the number of tracks, the player their settings. In other output modes
    // neither callback runs, and a track without an audio source is skipped.
    for (int index = 0; index < clip.AudioTrackCount; ++index) {
        VideoPlayer::AudioTrack& track = player.Track(index);
        if (player.AudioOutputMode == VideoAudioOutputMode::Direct) direct(track);
        if (player.AudioOutputMode == VideoAudioOutputMode::AudioSource && track.Target) routed(*track.Target);
    }
}

}  // namespace

void FishVideoPlaybackPlayableBehaviour::Assign(Ref<VideoPlaybackView> view, std::shared_ptr<VideoClip> videoClip,
                                                bool mute, bool loop, double preloadTime, double clipInTime) {
    _view = std::move(view);
    _videoClip = std::move(videoClip);
    _mute = mute;
    _loop = loop;
    _preloadTime = preloadTime;
    _clipInTime = clipInTime;
}

Ref<IVideoPlayback> FishVideoPlaybackPlayableBehaviour::Backend() const {
    return _view && !_hasYielded ? _view->Playback() : nullptr;
}

Ref<IVideoPlayback> FishVideoPlaybackPlayableBehaviour::EnsureInitialized() {
    if (_view && !_view->Playback()) {
        // The options carry no render settings, so the view fills in its own.
        _view->Initialize(std::make_shared<VideoPlaybackFactory>(), VideoPlaybackOptions{.Loop = _loop});
    }
    return Backend();
}

Ref<VideoPlayer> FishVideoPlaybackPlayableBehaviour::OrvexPlayer() const {
    const auto backend = Backend().Cast<OrvexVideoPlayerPlayback>();
    return backend ? backend->OrvexVideoPlayer() : nullptr;
}

void FishVideoPlaybackPlayableBehaviour::PrepareVideo() {
    _hasYielded = false;
    const auto backend = EnsureInitialized();
    if (!backend || !_videoClip) return;
    const auto player = OrvexPlayer();
    if (player) {
        // Keeps the picture off the camera until ProcessFrame sets the clip's weight.
        player->TargetCameraAlpha = 0;
        // Stopping also clears `_preparedForClip`, so the test below cannot take the player for
        // ready while it holds another clip.
        if (player->Clip != _videoClip) StopVideoInternal();
    }
    // The plug-in's backend never calls a packaged video prepared, and takes one only by its name.
    const bool isMedra = backend->BackendKind() == VideoBackendKind::Medra;
    // The scheduler calls this on each of its frames, so a clip that is ready or on its way must
    // not be prepared again.
    if (_preparedForClip == _videoClip && (backend->IsPrepared() || _preparing || isMedra)) return;

    backend->SetSource(std::make_shared<VideoSourceDescriptor>(
        isMedra ? VideoSourceKind::VideoName : VideoSourceKind::VideoClip, "", _videoClip, _videoClip->Name()));
    backend->SetIsLooping(_loop);
    ApplyMuteAllTracks(*backend);
    if (player) {
        player->PlayOnAwake = false;
        player->WaitForFirstFrame = true;
    }
    HookLoop(*backend);
    // Set before Prepare, so that an answer that arrives during that call clears the flag and is
    // not overwritten afterwards.
    _preparing = true;
    _preparedForClip = _videoClip;
    backend->SetTime(_clipInTime);
    backend->Prepare();
}

void FishVideoPlaybackPlayableBehaviour::OnVideoPrepared() {
    _preparing = false;
    if (_isActive && !_playedOnce) PlayVideo();
}

void FishVideoPlaybackPlayableBehaviour::HookLoop(IVideoPlayback& backend) {
    // Removing first keeps a repeated preparation from adding the listeners twice.
    UnhookLoop();
    backend.OnPrepared.Add({this, &Self::OnVideoPrepared});
    backend.OnLoopPointReached.Add({this, &Self::OnLoopReached});
    backend.OnPlaybackEnded.Add({this, &Self::OnLoopReached});  // The in-house backend raises only this one.
    _loopHooked = true;
}

void FishVideoPlaybackPlayableBehaviour::UnhookLoop() {
    const auto backend = Backend();
    // Without a backend the test stops before the exchange, so the flag stays set for a later call
    // that can reach the listeners.
    if (!backend || !std::exchange(_loopHooked, false)) return;
    backend->OnPrepared.Remove({this, &Self::OnVideoPrepared});
    backend->OnLoopPointReached.Remove({this, &Self::OnLoopReached});
    backend->OnPlaybackEnded.Remove({this, &Self::OnLoopReached});
}

void FishVideoPlaybackPlayableBehaviour::ApplyMuteAllTracks(IVideoPlayback& backend) const {
    // Edit mode is silent whatever the clip's setting. For the engine's player the tracks are
    // counted on `_videoClip`, which must not be null; PrepareVideo checks that first.
    const bool mute = _mute || !Application::IsPlaying();
    const auto player = OrvexPlayer();
    if (!player) return backend.SetIsMuted(mute);
    ForEachAudioTrack(
        *player, *_videoClip, [&](auto& track) { track.DirectMute = mute; },
        [&](auto& source) { source.SetMute(mute); });
}

void FishVideoPlaybackPlayableBehaviour::OnBehaviourPlay(Playable& playable, const FrameData&) {
    _localTime = playable.Time;
    _isActive = true;
    // While the preparation runs, the start is left to OnVideoPrepared, which finds `_isActive`
    // set.
    if (EnsureInitialized() && !_playedOnce && !_preparing) PlayVideo();
}

void FishVideoPlaybackPlayableBehaviour::PlayVideo() {
    const auto backend = Backend();
    if (const auto player = OrvexPlayer(); player && !Application::IsPlaying()) {
        EditorPlayOneFrameThenPause(*player);
    } else {
        backend->Play();
        if (backend && !Application::IsPlaying()) backend->Pause();
    }
    FollowTimeline();
}

void FishVideoPlaybackPlayableBehaviour::OnBehaviourPause(Playable&, const FrameData&) {
    _isActive = false;
    PauseVideo();
}

void FishVideoPlaybackPlayableBehaviour::OnGraphStop(Playable&) {
    if (!Application::IsPlaying()) PauseVideo();
}

void FishVideoPlaybackPlayableBehaviour::PauseVideo() {
    const auto backend = Backend();
    if (!backend) return;
    backend->Pause();
    _preparing = false;  // A pause answers the preparation: the clip plays at once when it goes on.
}

void FishVideoPlaybackPlayableBehaviour::StopVideoInternal() {
    CleanupEditorFrameReadyHooks();
    // The listeners go before Stop, so that no event it raises can mark the clip as played or
    // start it again.
    UnhookLoop();
    const auto backend = Backend();
    if (!backend) return;
    _playedOnce = _preparing = false;
    _preparedForClip = nullptr;
    _lastEditorSyncTime.reset();
    // Whoever uses the view next has no timeline to move its clock.
    if (const auto player = OrvexPlayer()) player->TimeReference = VideoTimeReference::Freerun;
    backend->Stop();
}

void FishVideoPlaybackPlayableBehaviour::YieldView() {
    // Stops first, since afterwards Backend returns null and nothing could be stopped. A clip that
    // has prepared nothing must not stop the view, which may be playing another clip's video.
    if (_preparedForClip) StopVideoInternal();
    _hasYielded = true;
}

void FishVideoPlaybackPlayableBehaviour::PrepareFrame(Playable& playable, const FrameData&) {
    _localTime = playable.Time;
    EnsureInitialized();
    FollowTimeline();
}

void FishVideoPlaybackPlayableBehaviour::FollowTimeline() {
    const auto backend = Backend();
    if (!backend || !_videoClip) return;
    const bool isGame = Application::IsPlaying();
    const double time = _clipInTime + _localTime;

    if (const auto player = OrvexPlayer()) {
        player->TimeReference = isGame ? VideoTimeReference::ExternalTime : VideoTimeReference::Freerun;
        if (!isGame) return SyncOrvexEditor(*player);
        if (player->IsPlaying()) player->SetExternalReferenceTime(time);
    } else if (!isGame) {
        SyncGenericEditor(*backend);
    } else if (backend->IsPlaying()) {
        // A looping video wraps: with a clip-in time of 2, a local time of 3 and a length of 4, 5
        // becomes 1. An unknown length of 0 is kept out of fmod, which would give NaN.
        backend->SetTime(_loop && backend->Length() > 0 ? std::fmod(time, backend->Length()) : time);
    }
}

void FishVideoPlaybackPlayableBehaviour::ProcessFrame(Playable&, const FrameData& frame) {
    const float weight = frame.Weight;
    if (const auto player = OrvexPlayer()) {
        if (!player->Clip) return;
        player->TargetCameraAlpha = weight;
        // The picture fades in edit mode too, but volumes are left alone there.
        if (!Application::IsPlaying()) return;
        ForEachAudioTrack(
            *player, *player->Clip, [&](auto& track) { track.DirectVolume = weight; },
            [&](auto& source) { source.SetVolume(weight); });
    } else if (const auto backend = Backend()) {
        backend->SetVolume(Clamp01(weight));
    }
}

void FishVideoPlaybackPlayableBehaviour::SyncOrvexEditor(VideoPlayer& player) {
    if (!player.Clip || player.Clip->Length <= 0 || !player.IsPrepared()) return;
    player.Pause();
    // Playback speed scales only the time within the clip: 2 + 3 * 2 = 8 becomes 3 in a video of 5
    // seconds.
    const double time = std::fmod(_clipInTime + _localTime * player.PlaybackSpeed, player.Clip->Length);
    player.SetTime(time);
    // The stored time moves only when a step is due, so small moves add up: after a step at 0,
    // times of 0.005 and 0.010 are skipped, and 0.015 exceeds 1/90, about 0.011. The first call
    // has no stored time and goes on.
    if (_lastEditorSyncTime && std::abs(time - *_lastEditorSyncTime) < MinEditorStep) return;
    _lastEditorSyncTime = time;
    if (player.CanStep()) player.StepForward();
}

void FishVideoPlaybackPlayableBehaviour::SyncGenericEditor(IVideoPlayback& backend) const {
    const double length = backend.Length();
    // Written as a negation so that a NaN length is turned away as well as 0.
    if (!(length > 0)) return;
    if (backend.IsPlaying()) backend.Pause();
    backend.SetTime(std::fmod(_clipInTime + _localTime, length));
}

void FishVideoPlaybackPlayableBehaviour::EditorPlayOneFrameThenPause(VideoPlayer& player) {
    // Removes a hook left from an earlier start, so that the handler is added once. It takes
    // itself off at the first frame.
    CleanupEditorFrameReadyHooks();
    player.SendFrameReadyEvents = true;
    player.FrameReady.Add({this, &Self::OnEditorFirstFrameReady});
    player.Play();
}

void FishVideoPlaybackPlayableBehaviour::OnEditorFirstFrameReady(VideoPlayer& player, int64_t /*frame*/) {
    CleanupEditorFrameReadyHooks();
    player.Pause();
}

void FishVideoPlaybackPlayableBehaviour::CleanupEditorFrameReadyHooks() {
    if (const auto player = OrvexPlayer()) {
        player->FrameReady.Remove({this, &Self::OnEditorFirstFrameReady});
        player->SendFrameReadyEvents = false;
    }
}

}  // namespace Fish::VideoPlayback::Timeline
