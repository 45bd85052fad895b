/*
 * Adapts the shared player to clips, audio tracks and an outside clock. Ahead of each update the
 * component's public settings are copied into the `MediaPlayer`, so a change to them counts from
 * the next update; afterwards the news of that update goes out as events.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

MediaLocation VideoPlayer::ClipLocation() const {
    return Clip ? MediaLocation{Clip->Name(), Clip->File} : MediaLocation();
}

void VideoPlayer::BeforeUpdate() {
    _player.Speed = PlaybackSpeed;
    _player.SkipsFrames = SkipOnDrop;
    _player.WaitsForFirstFrame = WaitForFirstFrame;
    _player.Volume = AudibleVolume();

    // Takes the time out, so that it counts for one update, and is dropped when the clock is not
    // external or the video is at rest.
    const auto time = std::exchange(_externalTime, std::nullopt);
    if (TimeReference == VideoTimeReference::ExternalTime && IsPlaying()) {
        const double wanted = time.value_or(Time());
        // Round the loop, 12.5 seconds in a video of 10 become 2.5. An unknown length is not a
        // number, fails the comparison and leaves the time as it is.
        _player.SetTime(IsLooping() && Length() > 0 ? std::fmod(wanted, Length()) : wanted);
    }
}

float VideoPlayer::AudibleVolume() {
    const AudioTrack& track = Track(0);
    switch (AudioOutputMode) {
        case VideoAudioOutputMode::Direct: return track.DirectMute ? 0 : track.DirectVolume;
        // Without an audio source as its target, the track is silent.
        case VideoAudioOutputMode::AudioSource: return track.Target ? track.Target->AudibleVolume() : 0;
        default: return 0;
    }
}

void VideoPlayer::Announce(const MediaPlayer::News& news) {
    // A failure is announced alone; the other news of this update is dropped.
    if (!news.Error.empty()) return ErrorReceived(*this, news.Error);
    // A listener may stop the player, or give it another video; the rest is then old news.
    if (news.IsPrepared) PrepareCompleted(*this);
    if (news.HasNewPicture && SendFrameReadyEvents && IsPrepared()) FrameReady(*this, Frame());
    if (news.HasReachedEnd && _player.IsPrepared()) LoopPointReached(*this);
}

void VideoPlayer::SetTracks(const std::vector<AudioTrack>& tracks) {
    for (int index = 0; index < std::ssize(tracks); ++index) {
        // Tracks beyond the end of the list keep the settings they had.
        Track(index) = tracks[index];
    }
}

ENGINE_REFLECT(VideoAudioOutputMode) {
    type.EnumeratorsInOrder({"None", "AudioSource", "Direct"});
}

ENGINE_REFLECT(VideoPlayer::AudioTrack) {
    type.Field("volume", &VideoPlayer::AudioTrack::DirectVolume)
        .Field("mute", &VideoPlayer::AudioTrack::DirectMute)
        .Field("target", &VideoPlayer::AudioTrack::Target);
}

ENGINE_REFLECT(VideoPlayer) {
    type.Base<VideoPlayerBase>()
        .Field("clip", &VideoPlayer::Clip)
        .Field("audioOutputMode", &VideoPlayer::AudioOutputMode)
        .Field("playbackSpeed", &VideoPlayer::PlaybackSpeed)
        .Field("skipOnDrop", &VideoPlayer::SkipOnDrop)
        .Field("waitForFirstFrame", &VideoPlayer::WaitForFirstFrame)
        .Property("audioTracks", nullptr, &VideoPlayer::SetTracks);
}

}  // namespace Engine
