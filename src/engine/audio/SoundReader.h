#pragma once

extern "C" {
#include <libswresample/swresample.h>
}

#include <vector>

#include "engine/audio/Voice.h"
#include "engine/codec/TrackReader.h"

namespace Engine {

/// Decodes the sound track of a file into the mixer's format. One thread at a time.
class SoundReader {
public:
    /// `source` must outlive it. A file that cannot be opened, or has no sound, is a `FormatError`.
    explicit SoundReader(FFmpeg::Source& source) : _track(source, AVMEDIA_TYPE_AUDIO) {}

    /// Appends the next piece: a few hundredths of a second, and never more than a tenth, however much sound a frame
    /// of the file stands for. False at the end, with the last samples appended.
    /// A sound that the file says lasts longer than `limit` samples, or a frame or piece that would take `samples` past
    /// `limit`, is a `FormatError`, before anything is allocated for it: a few bytes of a file at a very low rate can
    /// stand for hours of sound.
    bool Read(std::vector<StereoSample>& samples, size_t limit = SIZE_MAX);

    /// What the file says of its sound: samples a second, and how many samples of the mixer's rate it lasts. Each is 0
    /// where the file does not say.
    int StatedRate() const { return _track.Stream().codecpar->sample_rate; }
    int64_t StatedLength() const;

    /// When the piece that was last read is due, in seconds.
    double PieceTime() const { return _pieceTime; }

    /// Goes to that time, or somewhat before it.
    void Seek(double time);

private:
    bool Configure(const AVFrame& frame);
    void Convert(const AVFrame* frame, int count, std::vector<StereoSample>& samples, size_t limit);

    FFmpeg::TrackReader _track;
    CHandle<SwrContext, FFmpeg::Release<SwrContext, swr_free>> _converter;
    std::array<int, 3> _format{};     ///< What the converter takes: sample format, rate and channels.
    const AVFrame* _frame = nullptr;  ///< The last that the track gave, or none after its end.
    bool _isHolding = false;          ///< The converter may hold more than the last piece took.
    double _pieceTime = 0;
    double _pieceEnd = 0;
};

}  // namespace Engine
