#include "shell/video/decoder/VideoPacketReader.h"

#include "shell/video/decoder/StreamContext.h"

namespace {

/// A read that moves further than this many chunks has jumped, and says nothing about the size of packets.
constexpr int MaxChunksInOneRead = 8;

/// Half of what the player keeps of a stream in memory.
constexpr int64_t MaxSeekOverrunBytes = 4 << 20;

/// Far beyond the end of any video, and far from overflowing when added to a timestamp.
constexpr double MaxTicks = 1e15;

bool SeeksByByte(const AVInputFormat& container, const AVStream& video) {
    // Ogg has no index either, but its packets span pages, and its own seek finds key frames.
    if ((container.flags & AVFMT_NO_BYTE_SEEK) || std::string_view(container.name) == "ogg") return false;
    return (container.flags & AVFMT_TS_DISCONT) || video.start_time == AV_NOPTS_VALUE;
}

int64_t TimestampOf(const AVPacket& packet) {
    return packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
}

}  // namespace

VideoPacketReader::VideoPacketReader(AVFormatContext& format, const AVStream& video, StreamContext* chunks)
    : _format(format),
      _video(video),
      _chunks(chunks),
      _seeksByByte(SeeksByByte(*format.iformat, video)),
      _entry(Beginning()) {
    for (AVStream* stream : std::span(format.streams, format.nb_streams)) {
        if (stream != &video) stream->discard = AVDISCARD_ALL;
    }
}

int VideoPacketReader::Read(AVPacket& packet) {
    for (;;) {
        const int result = ReadAnyPacket(packet);
        if (result == AVERROR_EOF && _search) {
            ConcludeSearch();
            continue;
        }
        if (result != 0) return result;

        if (packet.stream_index == _video.index) {
            NotePlace(packet);
            if (_search) {
                Search(packet);
            } else if (!_delivered || _read > *_delivered) {
                _delivered = _read;
                return 0;
            }
        }
        av_packet_unref(&packet);
    }
}

void VideoPacketReader::Seek(double seconds) {
    const int64_t target = av_sat_add64(StartTime(), Ticks(seconds));
    _delivered.reset();
    _search.reset();
    if (_chunks) _chunks->StopWaiting();

    if (target == StartTime() || _video.start_time == AV_NOPTS_VALUE) return RestartAt(Beginning());
    if (_seeksByByte) _search = {.Target = target};
    RestartAt({.Timestamp = target});
}

int VideoPacketReader::ReadAnyPacket(AVPacket& packet) {
    if (_chunks) {
        if (_chunks->IsStarved()) return Stalled;
        _chunks->StopWaiting();
    }
    if (_needsReseek) {
        const int result = ReseekFormatContext();
        return result == 0 ? Demux(packet) : result;
    }
    if (!_chunks) return Demux(packet);

    // A demuxer that runs into a gap must go back to a key frame, and that may lie more chunks back than memory holds.
    // So it is only let in when there are as many bytes ahead as it has ever taken for one packet.
    if (!_chunks->Require(_longestRead)) return Stalled;
    const int64_t start = _chunks->ReadPosition();
    const int result = Demux(packet);
    const auto gap = _chunks->WaitingFor();
    const int64_t length = (gap ? gap->Position + gap->Size : _chunks->ReadPosition()) - start;
    if (length <= _chunks->Layout().StartOf(MaxChunksInOneRead)) _longestRead = std::max(_longestRead, length);
    return result;
}

int VideoPacketReader::Demux(AVPacket& packet) {
    const int result = av_read_frame(&_format, &packet);
    if (!IsStalled()) return std::min(result, 0);

    // At a gap, demuxers hand out half a packet, report the end of the file or lose their place.
    av_packet_unref(&packet);
    _needsReseek = true;
    return Stalled;
}

int VideoPacketReader::ReseekFormatContext() {
    ForgetGap();
    const bool byByte = _entry.Byte >= 0;
    const int result = avformat_seek_file(&_format, _video.index, INT64_MIN, byByte ? _entry.Byte : _entry.Timestamp,
                                          INT64_MAX, byByte ? AVSEEK_FLAG_BYTE : AVSEEK_FLAG_FRAME);
    if (IsStalled()) {
        ++_stalledSeeks;
        if (result < 0 || !HasLandedDespiteGap()) return Stalled;
        ForgetGap();
    }

    _needsReseek = false;
    _stalledSeeks = 0;
    _read = {};
    return std::min(result, 0);
}

// Matroska reads on from the last key frame that it knows, to see whether a better one follows, and settles for the
// first when it meets a gap. Waiting until it gets through could take more chunks than memory holds. Its first gap
// says nothing, though: that may be the index, at the far end of the file.
bool VideoPacketReader::HasLandedDespiteGap() const {
    if (_seeksByByte) return false;
    const int64_t overrun = _chunks->WaitingFor()->Position - _chunks->ReadPosition();
    return _entry.IsKeyFrame || (_stalledSeeks > 1 && overrun > MaxSeekOverrunBytes);
}

void VideoPacketReader::ForgetGap() {
    if (_chunks) _chunks->StopWaiting();
    _format.pb->eof_reached = 0;
    _format.pb->error = 0;
}

VideoPacketReader::Entry VideoPacketReader::Beginning() const {
    return _seeksByByte ? Entry{.Byte = 0} : Entry{.Timestamp = StartTime(), .IsKeyFrame = true};
}

void VideoPacketReader::RestartAt(Entry entry) {
    _entry = entry;
    _stalledSeeks = 0;
    _needsReseek = true;
}

void VideoPacketReader::NotePlace(const AVPacket& packet) {
    const bool startsAtNewByte = packet.pos >= 0 && packet.pos != _read.Byte;
    if (_seeksByByte) {
        // One packet early: what a parser makes of the first bytes that it sees may be the tail of another frame.
        if (startsAtNewByte && _read.Byte >= 0) _entry = {.Byte = _read.Byte};
    } else if ((packet.flags & AV_PKT_FLAG_KEY) && TimestampOf(packet) != AV_NOPTS_VALUE) {
        _entry = {.Timestamp = TimestampOf(packet), .IsKeyFrame = true};
    }
    _read = startsAtNewByte ? Mark{packet.pos} : Mark{_read.Byte, _read.Ordinal + 1};
}

void VideoPacketReader::Search(const AVPacket& packet) {
    const int64_t timestamp = TimestampOf(packet);
    if (timestamp == AV_NOPTS_VALUE) return;
    if ((packet.flags & AV_PKT_FLAG_KEY) && timestamp <= _search->Target) _search->KeyFrameByte = _read.Byte;
    if ((packet.dts != AV_NOPTS_VALUE ? packet.dts : timestamp) > _search->Target) ConcludeSearch();
}

void VideoPacketReader::ConcludeSearch() {
    _search->SecondsBack = std::max(1.0, 2 * _search->SecondsBack);
    const int64_t back = Ticks(_search->SecondsBack);
    const int64_t from = av_sat_sub64(_search->Target, back);
    if (_search->KeyFrameByte < 0 && from > StartTime() && back < MaxTicks) {
        RestartAt({.Timestamp = from});
    } else if (_search->KeyFrameByte < 0 && !_search->HasBegunAtStart) {
        _search->HasBegunAtStart = true;
        RestartAt(Beginning());
    } else {
        RestartAt({.Byte = std::max<int64_t>(_search->KeyFrameByte, 0)});
        _search.reset();
    }
}

int64_t VideoPacketReader::Ticks(double seconds) const {
    const double ticks = seconds / av_q2d(_video.time_base);
    return ticks > 0 ? std::llround(std::min(ticks, MaxTicks)) : 0;
}

bool VideoPacketReader::IsStalled() const {
    return _chunks && _chunks->WaitingFor();
}
