#pragma once

#include <compare>
#include <optional>

#include "engine/codec/FFmpeg.h"

class StreamContext;

/// Hands out the packets of a container's video stream, each one whole, once and in order, however often missing
/// chunks interrupt the demuxer. The codec behind it never learns of a stall. One thread at a time.
class VideoPacketReader {
public:
    /// What `Read` answers when bytes are missing. It is no error of FFmpeg's, as those are negative.
    static constexpr int Stalled = 1;

    /// `chunks` is null for a file in memory. All three must outlive the reader.
    VideoPacketReader(AVFormatContext& format, const AVStream& video, StreamContext* chunks);

    /// The timestamp of the first frame.
    int64_t StartTime() const { return _video.start_time == AV_NOPTS_VALUE ? 0 : _video.start_time; }

    /// 0, `Stalled`, `AVERROR_EOF` or another error. `packet` holds something only after 0.
    int Read(AVPacket& packet);

    /// Reading goes on with the key frame at or before that time, counted from the start.
    void Seek(double seconds);

private:
    /// Where the demuxer can be sent: to a byte if there is one, or else to a timestamp.
    struct Entry {
        int64_t Timestamp = 0;
        bool IsKeyFrame = false;  ///< The timestamp is known to be that of one.
        int64_t Byte = -1;
    };

    /// A packet's place in the file, by which it is known when it is read again. Several may start at one byte.
    struct Mark {
        int64_t Byte = -1;
        int64_t Ordinal = 0;

        auto operator<=>(const Mark&) const = default;
    };

    /// The hunt for a key frame in a container that has no index of them: read from somewhere before the target up to
    /// it, and start further back if none came by.
    struct KeyFrameSearch {
        int64_t Target = 0;
        double SecondsBack = 0;
        bool HasBegunAtStart = false;
        int64_t KeyFrameByte = -1;
    };

    int ReadAnyPacket(AVPacket& packet);
    int Demux(AVPacket& packet);
    int ReseekFormatContext();
    bool HasLandedDespiteGap() const;
    void ForgetGap();
    Entry Beginning() const;
    void RestartAt(Entry entry);
    void NotePlace(const AVPacket& packet);
    void Search(const AVPacket& packet);
    void ConcludeSearch();
    int64_t Ticks(double seconds) const;
    bool IsStalled() const;

    AVFormatContext& _format;
    const AVStream& _video;
    StreamContext* const _chunks;
    const bool _seeksByByte;  ///< The container has no index, and can be entered at any packet.

    Entry _entry;  ///< The latest from which reading comes by the next packet.
    bool _needsReseek = false;
    int _stalledSeeks = 0;
    Mark _read;
    std::optional<Mark> _delivered;
    std::optional<KeyFrameSearch> _search;
    int64_t _longestRead = 0;  ///< Bytes.
};
