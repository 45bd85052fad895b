/*
 * Plays a video against a clock that Update moves on by the seconds it is given. A time that is
 * set may wait in _wantedTime while the video opens or seeks; once applied, it either moves the
 * clock or makes the decoder seek. Pictures that the clock has reached are taken from the decoder,
 * and the last one taken goes into the texture. Sound follows the same clock, as a place in
 * samples that runs on over the rounds of a loop.
 */
#include "engine/media/MediaPlayer.h"

#include <fmt/format.h>

#include "engine/audio/Mixer.h"

namespace Engine {
namespace {

/// While playing, a time this far behind the picture is waited for, and one this far ahead is caught up with.
constexpr double MaxWaitSeconds = 0.1;
constexpr double MaxCatchUpSeconds = 1;

/// A time this near across the seam of a loop is reached through the seam.
constexpr double NearSeamSeconds = 0.35;

/// When the decoder has nothing ready, the clock runs on for this long and then waits for it.
constexpr double MaxLeadSeconds = 0.25;

constexpr double LongestTime = 1e7;

constexpr int SoundPriority = 0;
constexpr int64_t SoundLead = SampleRate * 2 / 5;
constexpr int64_t MaxSoundDrift = SampleRate * 3 / 20;

}  // namespace

// The same location, while open, keeps its decoder, clock and picture; the next update that has a
// picture then reports it as prepared once more.
void MediaPlayer::Prepare(const MediaLocation& location) {
    if (location != _location) Close();
    _owesPrepared = true;
    if (IsOpen()) return;
    _decoder = std::make_unique<MediaDecoder>(location);
    _location = location;
    _isSeeking = true;
}

void MediaPlayer::Close() {
    if (!IsOpen()) return;
    StopSound();
    _decoder = nullptr;
    _picture = nullptr;
    _location = {};
    _info = {};
    _wantedTime.reset();
    _clock = _cursor = 0;
    _startFrame = _roundBegin = 0;
    _isPrepared = _isPlaying = _hasEnded = false;
}

void MediaPlayer::Play() {
    if (_isPlaying || !IsOpen()) return;
    // The decoder goes on from the start after an end, so this resets the clock without a seek.
    if (_hasEnded) SetTime(0);
    _isPlaying = _holdsClock = true;
    _stillSeconds = 0;
}

void MediaPlayer::Pause() {
    _isPlaying = false;
    StopSound();
}

void MediaPlayer::SetTime(double time) {
    // NaN and negative times become 0 as well.
    _wantedTime = time > 0 ? std::min(time, LongestTime) : 0;
    _startFrame = 0;
    _holdsClock = true;
    if (_isPrepared && !_isSeeking) ApplyWantedTime();
}

int64_t MediaPlayer::Frame() const {
    return _picture ? std::llround(_pictureTime * _info.FrameRate) : -1;
}

void MediaPlayer::SetFrame(int64_t frame) {
    const bool knowsRate = _info.FrameRate > 0;
    SetTime(knowsRate ? frame / _info.FrameRate : 0);
    // Must follow SetTime, which clears it. Update turns it into a time once the rate is known:
    // frame 50 at 25 frames a second becomes 2 s.
    if (!knowsRate) _startFrame = frame;
}

void MediaPlayer::StepForward() {
    Pause();
    if (_isPrepared && !_isSeeking && !_holdsClock) SetTime(_pictureTime + 1 / _info.FrameRate);
}

void MediaPlayer::ApplyWantedTime() {
    double time = *std::exchange(_wantedTime, std::nullopt);
    if (_info.Length > 0) time = std::min(time, _info.Length);
    if (_hasEnded) {
        // Times past a known length were cut to it above, so they leave an ended video ended.
        if (time == _clock) return;
        _hasEnded = false;
        _isSeeking = true;
        _clock = 0;
    }

    if (const auto clock = ClockWithoutSeek(time)) {
        _clock = *clock;
        return;
    }
    StopSound();
    _decoder->Seek(time);
    _clock = _cursor = time;
    _roundBegin = 0;
    _isSeeking = true;
}

// Gives the clock value that reaches the time by decoding on, or nothing if the decoder must seek.
// In a playing loop of 10 s with the clock at 9.9, time 0.1 is a step of +0.2 and gives 10.1;
// EndRound later takes the 10 off. A small step back over the seam can give a negative clock,
// which Time shows as 0.
std::optional<double> MediaPlayer::ClockWithoutSeek(double time) const {
    if (time == _clock) return time;
    if (_isSeeking) return std::nullopt;
    if (_isPlaying && IsLooping && _info.Length > 0) {
        const double step = std::remainder(time - _clock, _info.Length);
        if (std::abs(step) < NearSeamSeconds) time = _clock + step;
    }
    const double earliest = _cursor - (_isPlaying ? MaxWaitSeconds : FrameTimeTolerance);
    const double latest = _cursor + (_isPlaying ? MaxCatchUpSeconds : 2 / _info.FrameRate);
    return earliest <= time && time < latest ? std::optional(time) : std::nullopt;
}

MediaPlayer::News MediaPlayer::Update(double seconds) {
    News news;
    if (!IsOpen()) return news;
    if (const std::string error = _decoder->Error(); !error.empty()) {
        // A URL's query may hold a token.
        news.Error =
            fmt::format("\"{}\" cannot be played: {}", _location.Address.substr(0, _location.Address.find('?')), error);
        Close();
        return news;
    }
    // The wanted time grows with each update, so the picture that appears first is that of the
    // time passed since Play.
    if (_isPlaying && !_isPrepared && !WaitsForFirstFrame) _wantedTime = Time() + seconds;
    if (_info.FrameRate == 0) {
        _info = _decoder->Info().value_or(MediaInfo());
        if (_info.FrameRate == 0) return news;
        if (_startFrame > 0) SetFrame(_startFrame);
        if (_wantedTime) ApplyWantedTime();
    }

    if (!std::exchange(_holdsClock, false) && IsPlaying() && !_isSeeking) Advance(seconds * std::max(Speed, 0.f));
    TakePictures(news);
    if (_wantedTime && !_isSeeking) ApplyWantedTime();
    FeedSound(seconds);
    news.IsPrepared = _isPrepared && std::exchange(_owesPrepared, false);
    return news;
}

// With frames skipped, a ready picture frees the clock, and without one it stops 0.25 s past the
// cursor. Otherwise it goes at most one frame past the next picture: one at 2 s and 25 frames a
// second gives 2.04. The outer max keeps a limit that lies behind the clock from turning it back.
void MediaPlayer::Advance(double seconds) {
    const auto next = _decoder->NextPictureTime();
    double limit = SkipsFrames ? _cursor + MaxLeadSeconds : _clock;
    if (next) limit = SkipsFrames ? LongestTime : *next + 1 / _info.FrameRate;
    _clock = std::max(_clock, std::min(_clock + seconds, limit));
}

void MediaPlayer::TakePictures(News& news) {
    // A second end waits for the next update, so one long step cannot run through several rounds
    // at once.
    const auto isDue = [&](const DecodedPicture& next) { return IsDue(next) && !(next.IsEnd() && news.HasReachedEnd); };
    std::optional<DecodedPicture> latest;
    while (auto next = _decoder->TakePicture(isDue)) {
        _isSeeking = false;
        if (next->IsEnd()) {
            news.HasReachedEnd = true;
            EndRound(*next);
            continue;
        }
        _cursor = std::min(next->Time, _clock);
        latest = std::move(next);
        // Showing each frame means one picture an update; when paused, the loop goes on to the
        // last one due, which is that of the set time.
        if (!SkipsFrames && _isPlaying) break;
    }
    if (latest) Show(*latest);
    news.HasNewPicture = latest.has_value();
}

// After a seek, even an end is due. Otherwise a paused video does not take its end, and stays on
// its last picture until it plays on.
bool MediaPlayer::IsDue(const DecodedPicture& picture) const {
    if (_hasEnded) return false;
    if (_isSeeking) return true;
    const double due = _info.Length > 0 ? std::min(picture.Time, _info.Length) : picture.Time;
    return _clock + FrameTimeTolerance >= due && (_isPlaying || !picture.IsEnd());
}

void MediaPlayer::EndRound(const DecodedPicture& end) {
    if (_info.Length == 0) _info.Length = end.Time;
    // Keeps the sound's place steady over the seam: 10.1 s into a round of 10 s becomes 0.1 s into
    // a round that begins at 10 s.
    _roundBegin += ToSamples(_info.Length);
    _cursor = 0;
    if (IsLooping) {
        _clock = std::max(_clock - _info.Length, 0.0);
    } else {
        _clock = _info.Length;
        _hasEnded = true;
        Pause();
    }
}

void MediaPlayer::Show(const DecodedPicture& picture) {
    if (!_picture || _picture->Size() != picture.Size) _picture = std::make_shared<Texture2D>(picture.Size);
    _picture->LoadRawData(picture.Pixels);
    _pictureTime = picture.Time;
    _isPrepared = true;
}

void MediaPlayer::FeedSound(double seconds) {
    if (!_info.HasSound || _hasEnded) return;
    const int64_t place = _roundBegin + ToSamples(_clock);
    _stillSeconds = place == std::exchange(_lastPlace, place) ? _stillSeconds + seconds : 0;
    _decoder->DropSoundBefore(place - MaxSoundDrift);
    if (!IsPlaying() || _isSeeking || Speed != 1 || _stillSeconds > MaxWaitSeconds) return StopSound();

    // More than 0.15 s between what has been heard and the clock ends the stream; a new one begins
    // at the clock's place.
    if (_sound && std::abs(_streamBegin + static_cast<int64_t>(_sound->Played()) - place) > MaxSoundDrift) StopSound();
    const bool isNew = !_sound;
    if (isNew) {
        _sound = std::make_shared<AudioStream>();
        _streamBegin = place;
    }
    int64_t end = place + SoundLead;
    // A loop may ask for sound beyond the seam, since the decoder's count goes on there; a single
    // play must stop at its end.
    if (!IsLooping && _info.Length > 0) end = std::min(end, _roundBegin + ToSamples(_info.Length));
    _sound->SetVolume(ClampVolume(Volume));
    _sound->Write(_decoder->Sound(_streamBegin + _sound->Written(), end));
    if (isNew) Mixer::Play(_sound, SoundPriority);
}

void MediaPlayer::StopSound() {
    // The move leaves _sound null, so stopping twice does nothing and the next FeedSound makes a
    // new stream.
    if (const auto sound = std::move(_sound)) sound->Stop();
}

}  // namespace Engine
