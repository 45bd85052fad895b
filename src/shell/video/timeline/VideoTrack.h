#pragma once

#include "engine/anim/Timeline.h"
#include "engine/media/VideoPlayer.h"

// The older way to put video on a timeline: a track that is bound to an engine video player, with a URL in each clip.

/// What a clip asks of the player.
struct VideoClipSettings {
    std::string videoUrl;  ///< Of http or https.
    bool loop = false;
    float volume = 1;
    bool muteAudio = false;
    bool skipOnDrop = true;
};

class VideoClipAsset final : public Engine::PlayableAsset, public VideoClipSettings {
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableDirector& director) override;
};

/// Loads its URL into the bound player when its clip begins, and plays and pauses that with the timeline.
class VideoPlayableBehaviour : public Engine::PlayableBehaviour, public VideoClipSettings {
public:
    void OnBehaviourPlay(Engine::Playable&, const Engine::FrameData&) override { LoadVideo(); }
    void OnBehaviourPause(Engine::Playable&, const Engine::FrameData&) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void OnGraphStop(Engine::Playable&) override;

protected:
    /// Called only once the player is ready.
    virtual void UpdateVideoPlayback(const Engine::Playable& playable, const Engine::FrameData& frame);

    Engine::Ref<Engine::VideoPlayer> videoPlayer;

private:
    void LoadVideo();
    void OnVideoPrepared(Engine::VideoPlayer& player);

    bool isVideoLoaded = false;
    bool hasStarted = false;  ///< The player has reported that it is prepared.
    bool hasPlayed = false;   ///< This has started the player.
};

/// The same, and it moves a player that has drifted far from the timeline. For the game logic's own clip assets.
class VideoPlayableBehaviour2 final : public VideoPlayableBehaviour {
    void UpdateVideoPlayback(const Engine::Playable& playable, const Engine::FrameData& frame) override;
};

/// Stops the bound player while no clip has any weight.
class VideoMixerBehaviour final : public Engine::PlayableBehaviour {
public:
    bool enableAudio = true;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::VideoPlayer> videoPlayer;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame) override;

    /// Does nothing: each clip drives the player itself.
    void ProcessMainClip(VideoPlayableBehaviour& /*behaviour*/, float /*weight*/) {}
};

class VideoTrack final : public Engine::TrackAsset {
public:
    /// These two are only handed to the mixer.
    bool enableAudio = true;
    Engine::ExposedReference audioSource;

    std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer(Engine::PlayableDirector& director) override;
    void GatherProperties(Engine::PlayableDirector& director, Engine::PropertyCollector& collector) override;
};
