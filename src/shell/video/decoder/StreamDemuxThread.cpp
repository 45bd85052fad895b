#include "shell/video/decoder/StreamDemuxThread.h"

#include "shell/video/decoder/StreamContext.h"
#include "shell/video/decoder/VideoPacketReader.h"

using namespace Engine;

namespace {

/// Enough to keep a decoder busy while the next one is read, few enough to hold little memory.
constexpr size_t MaxPacketsAhead = 4;

}  // namespace

StreamDemuxThread::StreamDemuxThread(VideoPacketReader& reader, StreamContext& chunks)
    : _reader(reader), _chunks(chunks) {
    _chunks.WaitForChunks([this] { Wake(); });
    _thread = std::thread([this] { Loop(); });
}

StreamDemuxThread::~StreamDemuxThread() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _chunks.Interrupt(true);
        _changed.notify_all();
    }
    _thread.join();
    _chunks.WaitForChunks({});
    _chunks.Interrupt(false);
}

int StreamDemuxThread::Read(AVPacket& packet) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_seek && (!_packets.empty() || _end || _chunks.IsStarved()); });
    if (_packets.empty()) return _end.value_or(Stalled);

    av_packet_move_ref(&packet, _packets.front().get());
    _packets.pop_front();
    _changed.notify_all();
    return 0;
}

void StreamDemuxThread::Seek(double seconds) {
    const std::scoped_lock lock(_mutex);
    _seek = seconds;
    _packets.clear();
    _end.reset();
    _chunks.Interrupt(true);  // A read that waits for bytes of the old place gives up.
    _changed.notify_all();
}

void StreamDemuxThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || _seek || (!_end && _packets.size() < MaxPacketsAhead); });
        if (_stopping) return;
        if (const auto seconds = std::exchange(_seek, std::nullopt)) {
            _chunks.Interrupt(false);
            _reader.Seek(*seconds);
            continue;
        }

        lock.unlock();
        FFmpeg::Packet packet = FFmpeg::NewPacket();
        const int result = _reader.Read(*packet);
        lock.lock();
        if (_stopping || _seek) continue;  // It may have been cut short, and belongs to the old place anyway.
        if (result == 0) {
            _packets.push_back(std::move(packet));
        } else {
            _end = result;
        }
        _changed.notify_all();
    }
}

void StreamDemuxThread::Wake() {
    const std::scoped_lock lock(_mutex);
    _changed.notify_all();
}
