/*
 * Reads the packets of one video stream and carries out seeks late: `Seek` only notes an entry
 * point, and the next `Read` moves the demuxer there and reports any failure. Where the container
 * is entered by byte, most seeks also open a search, during which `Read` withholds packets while
 * it notes the last key frame up to the target, then restarts at that frame's byte.
 */
#include "shell/video/decoder/VideoPacketReader.h"

namespace {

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

VideoPacketReader::VideoPacketReader(AVFormatContext& format, const AVStream& video)
    : _format(format),
      _video(video),
      _startTime(video.start_time == AV_NOPTS_VALUE ? 0 : video.start_time),
      _seeksByByte(SeeksByByte(*format.iformat, video)),
      _entry(Beginning()) {
    for (AVStream* stream : std::span(format.streams, format.nb_streams)) {
        if (stream != &video) stream->discard = AVDISCARD_ALL;
    }
}

int VideoPacketReader::Read(AVPacket& packet) {
    for (;;) {
        if (_needsReseek) {
            if (const int result = ReseekFormatContext(); result < 0) return result;
        }
        const int result = av_read_frame(&_format, &packet);
        // The target may lie past the last packet, so the end of the file concludes the search
        // instead of reaching the caller.
        if (result == AVERROR_EOF && _search) {
            ConcludeSearch();
            continue;
        }
        if (result < 0) return result;

        if (packet.stream_index == _video.index) {
            if (!_search) return 0;
            Search(packet);
        }
        av_packet_unref(&packet);
    }
}

void VideoPacketReader::Seek(double seconds) {
    const int64_t target = av_sat_add64(_startTime, Ticks(seconds));
    _search.reset();
    if (target == _startTime || _video.start_time == AV_NOPTS_VALUE) return RestartAt(Beginning());
    if (_seeksByByte) _search = {.Target = target};
    RestartAt({.Timestamp = target});
}

int VideoPacketReader::ReseekFormatContext() {
    _needsReseek = false;
    // The I/O context keeps its end-of-file and error marks, which could otherwise still end the
    // reads after a seek.
    _format.pb->eof_reached = 0;
    _format.pb->error = 0;
    const bool byByte = _entry.Byte >= 0;
    const auto seek = [this, byByte](int64_t target) {
        return avformat_seek_file(&_format, _video.index, INT64_MIN, target, INT64_MAX,
                                  byByte ? AVSEEK_FLAG_BYTE : AVSEEK_FLAG_FRAME);
    };
    int result = seek(byByte ? _entry.Byte : _entry.Timestamp);
    if (result >= 0 && !byByte) result = Engine::FFmpeg::ReadFragmentsUpTo(_format, _video, _entry.Timestamp, seek);
    return std::min(result, 0);
}

VideoPacketReader::Entry VideoPacketReader::Beginning() const {
    return _seeksByByte ? Entry{.Byte = 0} : Entry{.Timestamp = _startTime};
}

void VideoPacketReader::RestartAt(Entry entry) {
    _entry = entry;
    _needsReseek = true;
}

void VideoPacketReader::Search(const AVPacket& packet) {
    const int64_t timestamp = TimestampOf(packet);
    if (timestamp == AV_NOPTS_VALUE) return;
    if ((packet.flags & AV_PKT_FLAG_KEY) && timestamp <= _search->Target && packet.pos >= 0) {
        _search->KeyFrameByte = packet.pos;
    }
    // Decoding times normally rise in reading order and do not exceed presentation times, so once
    // one is past the target, no later key frame should qualify. With reordered frames, a
    // presentation time can pass it too early.
    if ((packet.dts != AV_NOPTS_VALUE ? packet.dts : timestamp) > _search->Target) ConcludeSearch();
}

void VideoPacketReader::ConcludeSearch() {
    _search->SecondsBack = std::max(1.0, 2 * _search->SecondsBack);
    const int64_t back = Ticks(_search->SecondsBack);
    const int64_t from = av_sat_sub64(_search->Target, back);
    // With millisecond ticks, a start of 0 and a target of 5000, fruitless passes begin at 5000,
    // 4000, 3000 and 1000. Going 8 seconds back would give -3000, so the next pass begins at the
    // start; if that fails too, reading resumes at byte 0.
    if (_search->KeyFrameByte < 0 && from > _startTime && back < MaxTicks) {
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
    // Not-a-number fails this comparison and becomes 0, as negative times do.
    return ticks > 0 ? std::llround(std::min(ticks, MaxTicks)) : 0;
}
