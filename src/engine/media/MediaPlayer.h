#pragma once

#include "engine/audio/AudioStream.h"
#include "engine/gfx/Texture.h"
#include "engine/media/MediaDecoder.h"

namespace Engine {

/// Plays one video at a time: it keeps the clock, holds the picture that is due in a texture, and feeds the sound to
/// the mixer. Times are seconds, and frames count from 0. Main thread only.
class MediaPlayer {
public:
    /// What an update has brought.
    struct News {
        bool IsPrepared = false;
        bool HasNewPicture = false;
        bool HasReachedEnd = false;  ///< Looping or not.
        std::string Error;           ///< The video is closed by then.
    };

    bool IsLooping = false;
    bool SkipsFrames = true;         ///< Keeps time by dropping late frames, rather than showing each.
    bool WaitsForFirstFrame = true;  ///< Otherwise the time runs from `Play` on, also while the video opens.
    float Speed = 1;                 ///< There is sound only at 1.
    float Volume = 1;

    ~MediaPlayer() { Close(); }

    /// Begins to open that video, unless it is open. Either way an update tells once its first picture is there.
    void Prepare(const MediaLocation& location);

    /// Goes back to time 0, unless it was closed already: a time set then is where the next video starts.
    void Close();

    bool IsOpen() const { return _decoder != nullptr; }
    const MediaLocation& Location() const { return _location; }
    bool IsPrepared() const { return _isPrepared; }

    /// Zeros until the video is open.
    const MediaInfo& Info() const { return _info; }

    /// An open video plays as soon as it is prepared; one that has ended starts again.
    void Play();
    void Pause();
    bool IsPlaying() const { return _isPlaying && _isPrepared; }

    double Time() const { return _wantedTime.value_or(std::max(_clock, 0.0)); }

    /// Shows exactly the frame of that time. While it plays, a time near its own only corrects the clock, so it may be
    /// set in every frame.
    void SetTime(double time);

    /// That of the picture; -1 without one.
    int64_t Frame() const;
    void SetFrame(int64_t frame);

    /// Pauses, and shows the next frame; right after the time has been set, that is the frame of that time.
    void StepForward();

    /// Null unless it is prepared.
    const std::shared_ptr<Texture2D>& Picture() const { return _picture; }

    News Update(double seconds);

private:
    void ApplyWantedTime();
    std::optional<double> ClockWithoutSeek(double time) const;
    void Advance(double seconds);
    void TakePictures(News& news);
    bool IsDue(const DecodedPicture& picture) const;
    void EndRound(const DecodedPicture& end);
    void Show(const DecodedPicture& picture);
    void FeedSound(double seconds);
    void StopSound();

    std::unique_ptr<MediaDecoder> _decoder;
    MediaLocation _location;
    MediaInfo _info;
    std::shared_ptr<Texture2D> _picture;
    double _pictureTime = 0;

    double _clock = 0;
    double _cursor = 0;                 ///< The time from which the decoder's pictures go on.
    std::optional<double> _wantedTime;  ///< Waits for the video to open, or for the seek before it.
    int64_t _startFrame = 0;
    bool _isPrepared = false;
    bool _owesPrepared = false;
    bool _isPlaying = false;
    bool _isSeeking = false;   ///< The next picture is due whatever its time.
    bool _holdsClock = false;  ///< The next update shows the time as it is.
    bool _hasEnded = false;

    std::shared_ptr<AudioStream> _sound;
    int64_t _roundBegin = 0;   ///< In the decoder's count of samples, as are the next two.
    int64_t _streamBegin = 0;  ///< Of `_sound`.
    int64_t _lastPlace = 0;
    double _stillSeconds = 0;  ///< For how long the clock has not moved.
};

}  // namespace Engine
