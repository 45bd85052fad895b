#pragma once

#include "engine/anim/Playable.h"
#include "engine/media/VideoPlayer.h"
#include "shell/video/playback/VideoPlaybackView.h"

namespace Fish::VideoPlayback::Timeline {

/// Drives a view for one clip of a timeline: the video plays and pauses with the clip, follows its time and fades with
/// its weight. In edit mode it shows the frame under the cursor, silently. The backend is the view's, and outlives it.
class FishVideoPlaybackPlayableBehaviour final : public Engine::PlayableBehaviour {
public:
    /// Times are seconds: how long before the clip's start it prepares, and the video's time at that start.
    void Assign(Engine::Ref<VideoPlaybackView> view, std::shared_ptr<Engine::VideoClip> videoClip, bool mute, bool loop,
                double preloadTime, double clipInTime);

    const Engine::Ref<VideoPlaybackView>& View() const { return _view; }
    double PreloadTime() const { return _preloadTime; }

    /// Gives the view this clip's video, unless it has it.
    void PrepareVideo();
    void StopVideo() { StopVideoInternal(); }

    /// Leaves the view to another clip, until the next `PrepareVideo`.
    void YieldView();

    void OnGraphStart(Engine::Playable&) override { _playedOnce = false; }
    void OnGraphStop(Engine::Playable&) override;
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData&) override;
    void OnBehaviourPause(Engine::Playable&, const Engine::FrameData&) override;
    void PrepareFrame(Engine::Playable& playable, const Engine::FrameData&) override;
    void ProcessFrame(Engine::Playable&, const Engine::FrameData& frame) override;
    void OnPlayableDestroy(Engine::Playable&) override { StopVideoInternal(); }

private:
    /// Null without a view or backend, and while another clip has the view.
    Engine::Ref<IVideoPlayback> Backend() const;
    Engine::Ref<IVideoPlayback> EnsureInitialized();

    /// The engine's player, if that is what the backend wraps.
    Engine::Ref<Engine::VideoPlayer> OrvexPlayer() const;

    void HookLoop(IVideoPlayback& backend);
    void UnhookLoop();
    void OnLoopReached() { _playedOnce = !_loop; }
    void OnVideoPrepared();
    void ApplyMuteAllTracks(IVideoPlayback& backend) const;

    void PlayVideo();
    void PauseVideo();
    void StopVideoInternal();
    void FollowTimeline();

    void SyncOrvexEditor(Engine::VideoPlayer& player);
    void SyncGenericEditor(IVideoPlayback& backend) const;
    void EditorPlayOneFrameThenPause(Engine::VideoPlayer& player);
    void OnEditorFirstFrameReady(Engine::VideoPlayer& player, int64_t frame);
    void CleanupEditorFrameReadyHooks();

    Engine::Ref<VideoPlaybackView> _view;
    std::shared_ptr<Engine::VideoClip> _videoClip;
    bool _mute = false;
    bool _loop = true;
    double _preloadTime = 0;
    double _clipInTime = 0;

    bool _playedOnce = false;  ///< A video that does not loop has ended, and must not start again.
    bool _preparing = false;   ///< Stays set after a failure, which is therefore tried again only after a pause.
    bool _loopHooked = false;
    std::shared_ptr<Engine::VideoClip> _preparedForClip;
    std::optional<double> _lastEditorSyncTime;

    bool _isActive = false;
    bool _hasYielded = false;
    double _localTime = 0;
};

}  // namespace Fish::VideoPlayback::Timeline
