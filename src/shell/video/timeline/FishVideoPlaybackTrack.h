#pragma once

#include "engine/anim/PlayableDirector.h"
#include "engine/media/VideoClip.h"

namespace Fish::VideoPlayback::Timeline {

/// A video on a timeline, shown by a `VideoPlaybackView`. Times are seconds.
class FishVideoPlaybackClipAsset final : public Engine::PlayableAsset {
public:
    Engine::ExposedReference videoPlaybackView;
    std::shared_ptr<Engine::VideoClip> videoClip;  ///< Names the packaged video, and gives its length.
    bool mute = false;
    bool loop = true;
    double preloadTime = 0.3;    ///< How long before the clip's start the video is prepared.
    double clipInTime = 0;       ///< The video's time at the clip's start.
    bool useVideoLength = true;  ///< The clip lasts as long as the video, whatever its own duration.

    std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& director) override;
};

/// The track's mixer. It prepares each clip from its preload time to its end, and stops it outside that window.
/// Of several clips that want one view, the one that began last has it, or else the one that begins next.
class FishVideoPlaybackSchedulerPlayableBehaviour final : public Engine::PlayableBehaviour {
public:
    std::vector<Engine::TimelineClip> clips;
    Engine::Ref<Engine::PlayableDirector> director;

    void PrepareFrame(Engine::Playable& playable, const Engine::FrameData&) override;
};

/// A track of `FishVideoPlaybackClipAsset` clips.
class FishVideoPlaybackTrack final : public Engine::TrackAsset {
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer(Engine::PlayableDirector& director) override;

private:
    void OnCreateClip(Engine::TimelineClip& clip) override;
};

}  // namespace Fish::VideoPlayback::Timeline
