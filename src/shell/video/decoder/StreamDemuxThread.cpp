#include "shell/video/decoder/StreamDemuxThread.h"

#include "engine/base/SignalStack.h"
#include "shell/video/decoder/StreamContext.h"
#include "shell/video/decoder/VideoPacketReader.h"

using namespace Engine;

namespace {

/// Packets enough to keep a decoder busy while the next one is read, few enough to hold little memory.
constexpr size_t MaxAnswersAhead = 4;

}  // namespace

StreamDemuxThread::StreamDemuxThread(VideoPacketReader& reader, StreamContext& chunks)
    : _reader(reader), _chunks(chunks) {
    _chunks.WaitForChunks([this] { Wake(); });
    _thread = std::thread([this] {
        const SignalStack signalStack;
        Loop();
    });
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
    _changed.wait(lock, [this] { return !_seek && (!_answers.empty() || _hasEnded || _chunks.IsStarved()); });
    if (_answers.empty()) return _hasEnded ? AVERROR_EOF : Stalled;

    Answer answer = std::move(_answers.front());
    _answers.pop_front();
    _changed.notify_all();
    if (answer.Result == 0) av_packet_move_ref(&packet, answer.Packet.get());
    return answer.Result;
}

void StreamDemuxThread::Seek(double seconds) {
    const std::scoped_lock lock(_mutex);
    _seek = seconds;
    _answers.clear();
    _hasEnded = false;
    _chunks.Interrupt(true);  // A read that waits for bytes of the old place gives up.
    _changed.notify_all();
}

void StreamDemuxThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || _seek || (!_hasEnded && _answers.size() < MaxAnswersAhead); });
        if (_stopping) return;
        if (const auto seconds = std::exchange(_seek, std::nullopt)) {
            _chunks.Interrupt(false);
            _reader.Seek(*seconds);
            continue;
        }

        lock.unlock();
        Answer answer{.Packet = FFmpeg::NewPacket()};
        answer.Result = _reader.Read(*answer.Packet);
        lock.lock();
        if (_stopping || _seek) continue;  // It may have been cut short, and belongs to the old place anyway.
        // After any other error, a demuxer reads on as it does from memory.
        if (answer.Result == AVERROR_EOF) {
            _hasEnded = true;
        } else {
            _answers.push_back(std::move(answer));
        }
        _changed.notify_all();
    }
}

void StreamDemuxThread::Wake() {
    const std::scoped_lock lock(_mutex);
    _changed.notify_all();
}
