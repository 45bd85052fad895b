/*
 * Turns the demuxer's packets into decoded frames with a time in seconds. The constructor opens
 * the container, picks one track and starts its decoder; after that `Next` alternates between
 * asking the decoder for a frame and feeding it a packet. `Seek` moves the demuxer and empties the
 * decoder, or opens everything anew. The draining flag ties them together: it is set when reading
 * ends and must be cleared before frames can come again.
 */
#include "engine/codec/TrackReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Errors.h"

namespace Engine::FFmpeg {
namespace {

constexpr int IoBufferSize = 32 * 1024;
constexpr int DecoderThreads = 2;
constexpr int64_t MaxPixels = int64_t{MaxPictureWidth} * MaxPictureHeight;
constexpr double UsualFrameRate = 30;

int Require(int result, std::string_view failure) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    throw FormatError(fmt::format("{} ({})", failure, av_make_error_string(reason, sizeof reason, result)));
}

}  // namespace

TrackReader::TrackReader(Source& source, AVMediaType kind) : _source(source), _kind(kind) {
    Open();
}

// Runs again from `Seek`, so it replaces all that an earlier run made. The old format goes first,
// because it still points to the old IO context. `NewIo` rewinds the source, and `_stream` is
// looked up anew because it belongs to the format.
void TrackReader::Open() {
    _format = nullptr;
    _io = NewIo(_source, IoBufferSize);
    if (!_io) throw std::bad_alloc();
    Require(OpenInput(*_io, _format), "it is damaged, or of an unknown format");
    FindStreamInfo();

    const AVCodec* decoder = nullptr;
    const int index = Require(av_find_best_stream(_format.get(), _kind, -1, -1, &decoder, 0),
                              fmt::format("it has no {} track that can be played", av_get_media_type_string(_kind)));
    _stream = _format->streams[index];
    // The product is taken in 64 bits, as two large `int` sides could overflow. The limit is 4096
    // x 2160 = 8,847,360 pixels, so an upright 2160 x 4096 passes as well.
    if (const AVCodecParameters& track = *_stream->codecpar; int64_t{track.width} * track.height > MaxPixels) {
        throw FormatError(fmt::format("its picture of {} x {} has more pixels than one of {} x {}", track.width,
                                      track.height, MaxPictureWidth, MaxPictureHeight));
    }
    for (AVStream* stream : std::span(_format->streams, _format->nb_streams)) {
        if (stream != _stream) stream->discard = AVDISCARD_ALL;
    }

    Require(NewDecoder(*decoder, *_stream, _codec), "its track is described wrongly");
    // The thread count and the pixel limit have to be set before `avcodec_open2`.
    _codec->thread_count = DecoderThreads;
    _codec->max_pixels = MaxPixels;
    Require(avcodec_open2(_codec.get(), decoder, nullptr), "its decoder does not start");
}

void TrackReader::FindStreamInfo() {
    // It decodes a frame or so of each track, which must not take more for a picture than decoding may.
    std::vector<AVDictionary*> options(_format->nb_streams);
    for (AVDictionary*& streamOptions : options) {
        av_dict_set_int(&streamOptions, "max_pixels", MaxPixels, 0);
    }
    const int result = avformat_find_stream_info(_format.get(), options.data());
    // The call leaves the entries that it did not use to the caller, so they are freed before
    // `Require` may throw.
    for (AVDictionary*& streamOptions : options) {
        av_dict_free(&streamOptions);
    }
    Require(result, "its tracks cannot be read");
}

double TrackReader::Length() const {
    // An unknown duration is `AV_NOPTS_VALUE`, a hugely negative number, which becomes 0 here.
    return 1.0 * std::max<int64_t>(_format->duration, 0) / AV_TIME_BASE;
}

int TrackReader::CountTracks(AVMediaType kind) const {
    const auto isOfKind = [kind](const AVStream* stream) { return stream->codecpar->codec_type == kind; };
    return static_cast<int>(std::ranges::count_if(std::span(_format->streams, _format->nb_streams), isOfKind));
}

const AVFrame* TrackReader::Next() {
    // Any failure, be it hunger for input or a damaged packet, leads to another packet. Only a
    // failure after the input has ended means that no frame is left.
    while (avcodec_receive_frame(_codec.get(), _frame.get()) < 0) {
        if (_isDraining) return nullptr;
        Feed();
    }
    const int64_t stamp = _frame->best_effort_timestamp;
    // A stamp of 180000 in a time base of 1/90000 is 2 s; with an origin of 1.4 s the frame is due
    // at 0.6 s.
    _frameTime = stamp == AV_NOPTS_VALUE ? _nextTime : stamp * av_q2d(_stream->time_base) - Origin();
    // Sound lasts as long as its samples: 1024 at 48000 Hz are about 0.021 s. A picture has no
    // sample rate and lasts one frame.
    _nextTime =
        _frameTime + (_frame->sample_rate > 0 ? 1.0 * _frame->nb_samples / _frame->sample_rate : 1 / FrameRate());
    return _frame.get();
}

void TrackReader::Feed() {
    _isDraining = av_read_frame(_format.get(), _packet.get()) < 0;
    // The null packet tells the decoder that nothing follows, so that it hands out the frames it
    // still holds back.
    if (_isDraining) {
        avcodec_send_packet(_codec.get(), nullptr);
    } else if (_packet->stream_index == _stream->index) {
        avcodec_send_packet(_codec.get(), _packet.get());
    }
    av_packet_unref(_packet.get());
}

double TrackReader::FrameRate() const {
    const AVRational rate = av_guess_frame_rate(_format.get(), _stream, nullptr);
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : UsualFrameRate;
}

void TrackReader::Seek(double time) {
    // Only an index knows where the key frames are; without one a seek may land behind the last of them.
    const auto stamp = std::llround((time + Origin()) / av_q2d(_stream->time_base));
    const bool isIndexed = !(_format->iformat->flags & (AVFMT_TS_DISCONT | AVFMT_NOTIMESTAMPS));
    const auto seek = [this](int64_t to) {
        return av_seek_frame(_format.get(), _stream->index, to, AVSEEK_FLAG_BACKWARD);
    };
    if (isIndexed && seek(stamp) >= 0 && ReadFragmentsUpTo(*_format, *_stream, stamp, seek) >= 0) {
        // Drops the frames of the old position and ends a drain, after which the decoder would
        // otherwise accept no packets.
        avcodec_flush_buffers(_codec.get());
        _nextTime = time;
    } else {
        Open();
        _nextTime = 0;
    }
    _isDraining = false;
}

double TrackReader::Origin() const {
    return _format->start_time == AV_NOPTS_VALUE ? 0 : 1.0 * _format->start_time / AV_TIME_BASE;
}

}  // namespace Engine::FFmpeg
