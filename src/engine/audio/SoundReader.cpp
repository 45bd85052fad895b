#include "engine/audio/SoundReader.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

constexpr int PieceSamples = SampleRate / 10;

void RequireWithin(double samples, size_t limit) {
    if (samples > static_cast<double>(limit)) {
        throw FormatError(fmt::format("its sound would last longer than {} minutes", limit / SampleRate / 60));
    }
}

}  // namespace

int64_t SoundReader::StatedLength() const {
    const AVStream& stream = _track.Stream();
    if (stream.duration <= 0) return 0;
    // Exactly, since a sound of a whole number of minutes may stand at the limit. Too many to count comes out negative.
    const int64_t samples = av_rescale_q(stream.duration, stream.time_base, {1, SampleRate});
    return samples >= 0 ? samples : INT64_MAX;
}

bool SoundReader::Read(std::vector<StereoSample>& samples, size_t limit) {
    RequireWithin(static_cast<double>(StatedLength()), limit);

    _pieceTime = _pieceEnd;
    if (_isHolding) {
        // The converter keeps the input that it has no room for: the rest of the frame, or of the end.
        Convert(_frame, 0, samples, limit);
        return _frame || _isHolding;
    }

    const AVFrame* frame = _frame = _track.Next();
    if (frame) _pieceTime = _track.FrameTime();
    if (frame ? Configure(*frame) : _converter != nullptr) {
        const int count = frame ? frame->nb_samples : 0;
        RequireWithin(1.0 * samples.size() + swr_get_out_samples(_converter.get(), count), limit);
        Convert(frame, count, samples, limit);
    }
    return frame || _isHolding;
}

void SoundReader::Seek(double time) {
    _track.Seek(time);
    _converter = nullptr;
    _frame = nullptr;
    _isHolding = false;
    _pieceTime = _pieceEnd = time;
}

bool SoundReader::Configure(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    const std::array format{frame.format, frame.sample_rate, channels};
    if (_converter && format == _format) return true;
    _format = format;

    AVChannelLayout stereo, layout = frame.ch_layout;
    av_channel_layout_default(&stereo, 2);
    if (layout.order != AV_CHANNEL_ORDER_NATIVE) av_channel_layout_default(&layout, channels);

    SwrContext* converter = nullptr;
    swr_alloc_set_opts2(&converter, &stereo, AV_SAMPLE_FMT_S16, SampleRate, &layout,
                        static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    _converter.reset(converter);
    constexpr double BothSidesInFull[] = {1, 1};  // Left to itself, it would spread a mono track 3 dB quieter.
    if (converter && channels == 1) swr_set_matrix(converter, BothSidesInFull, 1);
    if (converter && swr_init(converter) < 0) _converter = nullptr;
    return _converter != nullptr;
}

/// Converts `count` samples of `frame` after what the converter holds, up to a piece. Without a frame, the converter
/// gives out its last.
void SoundReader::Convert(const AVFrame* frame, int count, std::vector<StereoSample>& samples, size_t limit) {
    const int room = std::min(swr_get_out_samples(_converter.get(), count), PieceSamples);
    _isHolding = false;
    if (room <= 0) return;
    RequireWithin(1.0 * samples.size() + room, limit);

    const size_t start = samples.size();
    samples.resize(start + room);
    auto* output = reinterpret_cast<uint8_t*>(&samples[start]);
    auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    const int made = std::max(0, swr_convert(_converter.get(), &output, room, input, count));
    samples.resize(start + made);
    _pieceEnd = _pieceTime + 1.0 * made / SampleRate;
    // Only a piece that took all the room there is may have left something behind.
    _isHolding = made == PieceSamples;
}

}  // namespace Engine
