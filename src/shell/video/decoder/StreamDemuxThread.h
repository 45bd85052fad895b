#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/codec/FFmpeg.h"

class StreamContext;
class VideoPacketReader;

/// Runs the packet reader of a stream on a thread of its own, whose reads wait for missing chunks. So the demuxer never
/// meets a gap, and every packet is read once, whole and in order, however often the stream stalls. It reads a few
/// packets ahead. One thread takes them and seeks; the thread that opened the stream stops it.
class StreamDemuxThread {
public:
    /// What `Read` answers while no packet is ready because bytes are missing. It is no error of FFmpeg's.
    static constexpr int Stalled = 1;

    /// Both must outlive it. The chunk table's reads wait from now on.
    StreamDemuxThread(VideoPacketReader& reader, StreamContext& chunks);

    /// Joins the thread.
    ~StreamDemuxThread();

    /// 0 and a packet; `Stalled`; an error of the demuxer's, after which reading goes on as it does from memory; or
    /// `AVERROR_EOF`. It waits only while the thread demuxes.
    int Read(AVPacket& packet);

    /// As the reader's. The packets read ahead are dropped.
    void Seek(double seconds);

private:
    /// What the reader answered, and the packet when that was 0.
    struct Answer {
        int Result = 0;
        Engine::FFmpeg::Packet Packet;
    };

    void Loop();
    void Wake();

    VideoPacketReader& _reader;
    StreamContext& _chunks;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Answer> _answers;
    std::optional<double> _seek;  ///< Seconds; the thread has yet to take it.
    bool _hasEnded = false;       ///< Until the next seek.
    bool _stopping = false;
    std::thread _thread;
};
