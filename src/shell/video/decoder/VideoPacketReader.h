#pragma once

#include <optional>

#include "engine/codec/FFmpeg.h"

/// Hands out every packet of a container's video stream, in the order in which the demuxer reads them, and goes back to
/// a key frame on a seek. One thread at a time.
class VideoPacketReader {
public:
    /// Both must outlive the reader.
    VideoPacketReader(AVFormatContext& format, const AVStream& video);

    /// The timestamp of the first frame.
    int64_t StartTime() const { return _startTime; }

    /// 0, `AVERROR_EOF` or another error. `packet` holds something only after 0.
    int Read(AVPacket& packet);

    /// Reading goes on with the key frame at or before that time, counted from the start.
    void Seek(double seconds);

private:
    /// Where the demuxer can be sent: to a byte if there is one, or else to a timestamp.
    struct Entry {
        int64_t Timestamp = 0;
        int64_t Byte = -1;
    };

    /// The hunt for a key frame in a container that has no index of them: read from somewhere before the target up to
    /// it, and start further back if none came by.
    struct KeyFrameSearch {
        int64_t Target = 0;
        double SecondsBack = 0;
        bool HasBegunAtStart = false;
        int64_t KeyFrameByte = -1;
    };

    int ReseekFormatContext();
    Entry Beginning() const;
    void RestartAt(Entry entry);
    void Search(const AVPacket& packet);
    void ConcludeSearch();
    int64_t Ticks(double seconds) const;

    AVFormatContext& _format;
    const AVStream& _video;
    const int64_t _startTime;
    const bool _seeksByByte;  ///< The container has no index, and can be entered at any packet.

    Entry _entry;
    bool _needsReseek = false;
    std::optional<KeyFrameSearch> _search;
};
