/*
 * Plays http(s) videos from timeline clips on the one video player that a track is bound to. Each
 * clip's behaviour gets a copy of its asset's settings, finds the player in `ProcessFrame`, loads
 * its URL there, and starts to play only after the player has reported that it is prepared. The
 * mixer watches the weights of the clips and stops the player when none is left. All of them share
 * that player, so a load by one clip replaces the settings of another.
 */
#include "shell/video/timeline/VideoTrack.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

constexpr float MaxDriftSeconds = 0.9f;

Ref<VideoPlayer> BoundPlayer(const FrameData& frame) {
    return frame.Binding ? frame.Binding->GetComponent<VideoPlayer>() : nullptr;
}

}  // namespace

std::unique_ptr<PlayableBehaviour> VideoClipAsset::CreatePlayable(PlayableDirector&) {
    auto behaviour = std::make_unique<VideoPlayableBehaviour>();
    // The cast picks the settings base that both classes share, so the behaviour's own load state
    // keeps its defaults.
    static_cast<VideoClipSettings&>(*behaviour) = *this;
    return behaviour;
}

void VideoPlayableBehaviour::LoadVideo() {
    // `OnBehaviourPlay` may come before the first `ProcessFrame` has found a player. Nothing is
    // marked as loaded then, so `ProcessFrame` tries again.
    if (!videoPlayer || videoUrl.empty()) return;
    Log::Warning("LoadVideo " + videoUrl);
    if (videoUrl.starts_with("http://") || videoUrl.starts_with("https://")) {
        videoPlayer->Source = VideoSource::Url;
        videoPlayer->Url = videoUrl;
    } else {
        Log::Error("LoadVideo failed, url should begin with http(s)");
    }
    videoPlayer->SetLooping(loop);
    videoPlayer->Track(0).DirectVolume = volume;
    videoPlayer->Track(0).DirectMute = muteAudio;
    videoPlayer->SkipOnDrop = skipOnDrop;

    // Marked at once, not when the preparation ends, or `ProcessFrame` would load anew on each
    // frame of the wait.
    isVideoLoaded = true;
    hasStarted = hasPlayed = false;
    videoPlayer->Prepare();
    const Event<VideoPlayer&>::Listener listener{this, &VideoPlayableBehaviour::OnVideoPrepared};
    // A clip that is loaded again before its first preparation has ended still listens only once.
    if (!videoPlayer->PrepareCompleted.Contains(listener)) videoPlayer->PrepareCompleted.Add(listener);
}

void VideoPlayableBehaviour::OnVideoPrepared(VideoPlayer& player) {
    Log::Warning("OnVideoPrepared " + player.Url);
    // Heard once and dropped, since a later clip may prepare the same player.
    player.PrepareCompleted.Remove({this, &VideoPlayableBehaviour::OnVideoPrepared});
    hasStarted = true;
}

void VideoPlayableBehaviour::OnBehaviourPause(Playable&, const FrameData&) {
    if (videoPlayer && videoPlayer->IsPlaying()) videoPlayer->Pause();
}

void VideoPlayableBehaviour::ProcessFrame(Playable& playable, const FrameData& frame) {
    videoPlayer = BoundPlayer(frame);
    if (!videoPlayer) return;
    if (!isVideoLoaded) LoadVideo();
    // `hasStarted` says that the event has come for this load; the player is asked as well for its
    // state now.
    const bool isReady = isVideoLoaded && hasStarted && videoPlayer->IsPrepared() && videoPlayer->FrameCount() > 0;
    if (isReady && frame.Weight > 0) UpdateVideoPlayback(playable, frame);
}

void VideoPlayableBehaviour::UpdateVideoPlayback(const Playable&, const FrameData& frame) {
    // `hasPlayed` lets each load start the player once, so a video that has ended without looping
    // does not begin again. A pause at speed 0 clears it, and the next positive speed resumes.
    if (frame.EffectiveSpeed > 0 && !videoPlayer->IsPlaying() && !hasPlayed) {
        Log::Warning("Play " + videoPlayer->Url);
        videoPlayer->Play();
        hasPlayed = true;
    } else if (frame.EffectiveSpeed == 0 && videoPlayer->IsPlaying() && hasPlayed) {
        Log::Warning("Pause " + videoPlayer->Url);
        videoPlayer->Pause();
        hasPlayed = false;
    }
}

void VideoPlayableBehaviour::OnGraphStop(Playable&) {
    if (videoPlayer) {
        Log::Warning("Stop " + videoPlayer->Url);
        videoPlayer->Stop();
    }
    // With the flags cleared, the next run of the graph loads the video afresh.
    isVideoLoaded = hasStarted = hasPlayed = false;
}

void VideoPlayableBehaviour2::UpdateVideoPlayback(const Playable& playable, const FrameData& frame) {
    VideoPlayableBehaviour::UpdateVideoPlayback(playable, frame);
    // With the player at 3.5 and the clip at 4.0 the drift of 0.5 is left alone; at 3.0 it is 1.0,
    // and the player jumps to 4.0.
    if (static_cast<float>(std::abs(videoPlayer->Time() - playable.Time)) <= MaxDriftSeconds) return;
    Log::Warning(Format("{0} {1}", videoPlayer->Time(), playable.Time));
    videoPlayer->Pause();
    videoPlayer->SetTime(playable.Time);
    videoPlayer->Play();
}

void VideoMixerBehaviour::ProcessFrame(Playable& playable, const FrameData& frame) {
    videoPlayer = BoundPlayer(frame);
    if (!videoPlayer || !videoPlayer->IsPlaying()) return;
    // A track without inputs counts as one without weight, so its player is stopped too.
    if (std::ranges::any_of(playable.Inputs, [](const Playable& clip) { return clip.Weight > 0; })) return;
    Log::Warning("video stop");
    videoPlayer->Stop();
}

std::unique_ptr<PlayableBehaviour> VideoTrack::CreateTrackMixer(PlayableDirector& director) {
    auto mixer = std::make_unique<VideoMixerBehaviour>();
    mixer->enableAudio = enableAudio;
    mixer->audioSource = director.Resolve<AudioSource>(audioSource);
    return mixer;
}

void VideoTrack::GatherProperties(PlayableDirector& director, PropertyCollector& collector) {
    // The player is looked up by the track's `Name` here, as there is no frame to give the
    // binding.
    const auto player = director.Resolve<VideoPlayer>({Name});
    if (!player) return;
    for (const char* property : {"url", "clip", "time", "isLooping"}) {
        collector.Add(*player, property);
    }
}

ENGINE_REFLECT(VideoClipAsset) {
    type.Field("videoUrl", &VideoClipAsset::videoUrl)
        .Field("loop", &VideoClipAsset::loop)
        .Field("volume", &VideoClipAsset::volume)
        .Field("muteAudio", &VideoClipAsset::muteAudio)
        .Field("skipOnDrop", &VideoClipAsset::skipOnDrop);
}

ENGINE_REFLECT(VideoTrack) {
    type.Base<TrackAsset>()
        .Field("enableAudio", &VideoTrack::enableAudio)
        .Field("audioSource", &VideoTrack::audioSource);
}
