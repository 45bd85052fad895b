#include "engine/media/MediaDecoder.h"

#include "engine/audio/SoundReader.h"
#include "engine/base/Errors.h"
#include "engine/base/SignalStack.h"
#include "engine/media/MediaInput.h"
#include "engine/media/PictureReader.h"

namespace Engine {
namespace {

constexpr size_t PicturesAhead = 6;
constexpr int64_t SamplesAhead = SampleRate;

/// A piece of sound whose time is this near the end of the last one follows on from it: the difference is rounding.
constexpr int64_t SoundJoinSamples = SampleRate / 20;

}  // namespace

/// What only the decoding thread touches.
class MediaDecoder::Tracks {
public:
    explicit Tracks(MediaInput& input)
        : _pictureSource(input.NewCursor()),
          _soundSource(input.NewCursor()),
          _pictures(*_pictureSource),
          _info(_pictures.Info()) {
        try {
            if (_info.HasSound) _sound.emplace(*_soundSource);
        } catch (const FormatError&) {
            _info.HasSound = false;  // The picture is still worth showing.
        }
    }

    const MediaInfo& Info() const { return _info; }
    std::vector<DecodedPicture> ReadPictures() { return _pictures.Read(); }

    void Seek(double time) {
        _pictures.Seek(time);
        if (_sound) SeekSound(0, time);
    }

    /// The last piece of a round is empty, and lies at the round's end.
    SoundPiece ReadSound() {
        SoundPiece piece;
        const bool goesOn = _sound->Read(piece.Samples);
        const int64_t due = ToSamples(_sound->PieceTime());
        const int64_t begin = _next && std::abs(due - *_next) < SoundJoinSamples ? *_next : due;
        const int64_t length = ToSamples(_info.Length);
        if (goesOn && (length == 0 || begin < length)) {
            _next = begin + std::ssize(piece.Samples);
            if (length > 0 && *_next > length) piece.Samples.resize(length - begin);
            piece.Begin = _roundBegin + begin;
            return piece;
        }
        SeekSound(_roundBegin + (length > 0 ? length : std::max(begin, SoundJoinSamples)), 0);
        return {_roundBegin};
    }

private:
    void SeekSound(int64_t roundBegin, double time) {
        _sound->Seek(time);
        _roundBegin = roundBegin;
        _next.reset();
    }

    std::unique_ptr<FFmpeg::Source> _pictureSource;
    std::unique_ptr<FFmpeg::Source> _soundSource;
    PictureReader _pictures;
    MediaInfo _info;
    std::optional<SoundReader> _sound;
    int64_t _roundBegin = 0;
    std::optional<int64_t> _next;  ///< Where the last piece of sound ended, within the round.
};

MediaDecoder::MediaDecoder(const MediaLocation& location)
    : _input(MediaInput::Open(location)), _thread([this] {
          const SignalStack signalStack;
          Run();
      }) {}

MediaDecoder::~MediaDecoder() {
    {
        const std::scoped_lock lock(_mutex);
        _isEnding = true;
    }
    _wake.notify_one();
    _input->Cancel();
    _thread.join();
}

void MediaDecoder::Run() try {
    Tracks tracks(*_input);
    {
        const std::scoped_lock lock(_mutex);
        _info = tracks.Info();
    }
    while (Step(tracks)) {
    }
} catch (const std::exception& error) {
    const std::string cause = _input->Error();
    const std::scoped_lock lock(_mutex);
    _error = cause.empty() ? error.what() : cause;
}

bool MediaDecoder::Step(Tracks& tracks) {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, [this] { return _isEnding || _seekTarget || _pictures.size() < PicturesAhead || WantsSound(); });
    if (_isEnding) return false;
    const auto target = std::exchange(_seekTarget, std::nullopt);
    const bool isSoundNext = WantsSound() && _pictures.size() > 1;
    lock.unlock();

    // What was decoded while another seek came in belongs to the old place.
    if (target) {
        tracks.Seek(*target);
    } else if (isSoundNext) {
        SoundPiece piece = tracks.ReadSound();
        if (piece.Samples.empty() && !_input->Error().empty()) throw IoError("its sound cannot be read to the end");
        lock.lock();
        if (_seekTarget) return true;
        _soundEnd = std::max(_soundEnd, piece.End());
        if (!piece.Samples.empty() && piece.End() > _soundBegin) _sound.push_back(std::move(piece));
    } else {
        auto pictures = tracks.ReadPictures();
        lock.lock();
        if (!_seekTarget) std::ranges::move(pictures, std::back_inserter(_pictures));
    }
    return true;
}

bool MediaDecoder::WantsSound() const {
    return _info->HasSound && _soundEnd < _soundBegin + SamplesAhead;
}

std::optional<MediaInfo> MediaDecoder::Info() const {
    const std::scoped_lock lock(_mutex);
    return _info;
}

std::string MediaDecoder::Error() const {
    const std::scoped_lock lock(_mutex);
    return _error;
}

void MediaDecoder::Seek(double time) {
    const std::scoped_lock lock(_mutex);
    _seekTarget = time;
    _pictures.clear();
    _sound.clear();
    _soundBegin = _soundEnd = ToSamples(time);
    _wake.notify_one();
}

std::optional<double> MediaDecoder::NextPictureTime() const {
    const std::scoped_lock lock(_mutex);
    return _pictures.empty() ? std::nullopt : std::optional(_pictures.front().Time);
}

std::optional<DecodedPicture> MediaDecoder::TakePicture(const std::function<bool(const DecodedPicture&)>& isWanted) {
    const std::scoped_lock lock(_mutex);
    if (_pictures.empty() || !isWanted(_pictures.front())) return std::nullopt;
    DecodedPicture picture = std::move(_pictures.front());
    _pictures.pop_front();
    _wake.notify_one();
    return picture;
}

std::vector<StereoSample> MediaDecoder::Sound(int64_t begin, int64_t end) const {
    const std::scoped_lock lock(_mutex);
    end = std::min(end, _soundEnd);
    std::vector<StereoSample> samples(std::max<int64_t>(end - begin, 0));
    for (const SoundPiece& piece : _sound) {
        const int64_t first = std::max(begin, piece.Begin), count = std::min(end, piece.End()) - first;
        if (count > 0) std::copy_n(&piece.Samples[first - piece.Begin], count, &samples[first - begin]);
    }
    return samples;
}

void MediaDecoder::DropSoundBefore(int64_t place) {
    const std::scoped_lock lock(_mutex);
    _soundBegin = std::max(_soundBegin, place);
    std::erase_if(_sound, [&](const SoundPiece& piece) { return piece.End() <= _soundBegin; });
    _wake.notify_one();
}

}  // namespace Engine
