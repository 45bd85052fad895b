#pragma once

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayerBase.h"

namespace Engine {

enum class VideoAudioOutputMode { None, AudioSource, Direct };
enum class VideoTimeReference { Freerun, ExternalTime };

/// The engine's video player.
class VideoPlayer final : public VideoPlayerBase {
public:
    struct AudioTrack {
        float DirectVolume = 1;
        bool DirectMute = false;
        Ref<AudioSource> Target;  ///< In that output mode, its volume and mute count in place of those two.
    };

    std::shared_ptr<VideoClip> Clip;
    VideoAudioOutputMode AudioOutputMode = VideoAudioOutputMode::Direct;
    VideoTimeReference TimeReference = VideoTimeReference::Freerun;

    /// As in `MediaPlayer`.
    float PlaybackSpeed = 1;
    bool SkipOnDrop = true;
    bool WaitForFirstFrame = true;

    bool SendFrameReadyEvents = false;

    Event<VideoPlayer&> PrepareCompleted;
    Event<VideoPlayer&, const std::string&> ErrorReceived;
    Event<VideoPlayer&> LoopPointReached;  ///< At the end, looping or not.
    Event<VideoPlayer&, int64_t> FrameReady;

    /// The settings of an audio track. Only track 0, the video's main one, is heard.
    AudioTrack& Track(int index) { return _tracks[index]; }

    /// With `ExternalTime`, a playing video moves only by this: to that many seconds, or round its loop.
    void SetExternalReferenceTime(double time) { _externalTime = time; }

    /// Frames count from 0; see `MediaPlayer`.
    int64_t Frame() const { return _player.Frame(); }
    void SetFrame(int64_t frame) { Player().SetFrame(frame); }
    int64_t FrameCount() const { return _player.Info().FrameCount; }
    bool CanStep() const { return IsPrepared(); }
    void StepForward() { _player.StepForward(); }

private:
    ENGINE_REFLECTABLE;

    MediaLocation ClipLocation() const override;
    void BeforeUpdate() override;
    void Announce(const MediaPlayer::News& news) override;
    float AudibleVolume();
    void SetTracks(const std::vector<AudioTrack>& tracks);

    std::map<int, AudioTrack> _tracks;
    std::optional<double> _externalTime;
};

}  // namespace Engine
