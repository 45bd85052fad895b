#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/audio/Voice.h"
#include "engine/math/Vector.h"
#include "engine/media/MediaLocation.h"

namespace Engine {

class MediaInput;

/// Containers round the times of frames, by up to this many seconds.
constexpr double FrameTimeTolerance = 0.001;

struct MediaInfo {
    double Length = 0;  ///< Seconds; 0 when the file does not tell.
    double FrameRate = 0;
    int64_t FrameCount = 0;
    bool HasSound = false;
};

/// A frame as RGBA, the bottom row first; or, without pixels, the end of the video.
struct DecodedPicture {
    double Time = 0;
    Vector2Int Size;
    Bytes Pixels;

    bool IsEnd() const { return Pixels.empty(); }
};

/// Opens a video and decodes a little ahead of its player, on a thread of its own. After the end it goes on from the
/// start, so that a loop or a rewind finds its first frames ready. None of its calls waits for that thread's work.
class MediaDecoder {
public:
    explicit MediaDecoder(const MediaLocation& location);
    ~MediaDecoder();

    /// Nothing until the video is open.
    std::optional<MediaInfo> Info() const;

    /// Empty unless decoding has failed, which is final.
    std::string Error() const;

    /// Drops what is ready. The next picture is the one that is seen at that time.
    void Seek(double time);

    /// Nothing while no picture is ready.
    std::optional<double> NextPictureTime() const;

    /// The next picture, if it is ready and wanted.
    std::optional<DecodedPicture> TakePicture(const std::function<bool(const DecodedPicture&)>& isWanted);

    /// Sound is placed in samples from the video's start, and counts on through every round since the last seek.
    /// This answers with as much of that stretch as is ready.
    std::vector<StereoSample> Sound(int64_t begin, int64_t end) const;

    /// Lets go of the sound before that place, and so makes room for more.
    void DropSoundBefore(int64_t place);

private:
    class Tracks;

    struct SoundPiece {
        int64_t Begin = 0;
        std::vector<StereoSample> Samples;

        int64_t End() const { return Begin + std::ssize(Samples); }
    };

    void Run();
    bool Step(Tracks& tracks);
    bool WantsSound() const;

    const std::unique_ptr<MediaInput> _input;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<MediaInfo> _info;
    std::string _error;
    std::optional<double> _seekTarget;
    std::deque<DecodedPicture> _pictures;
    std::deque<SoundPiece> _sound;  ///< Between pieces there is silence.
    int64_t _soundBegin = 0;
    int64_t _soundEnd = 0;
    bool _isEnding = false;

    std::thread _thread;
};

}  // namespace Engine
