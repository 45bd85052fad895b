/*
 * Serves a demuxer's reads out of a table of chunks that other callers fill, with one lock over
 * the table, the read position and the noted gap. A read copies from `_readPos` onwards; at a
 * missing chunk it notes a gap, then either fails or sleeps on `_chunkWritten` until a write or an
 * interrupt signals it. Writes and reads both stamp a chunk as used, and the stamps decide what is
 * evicted once there is a memory limit.
 */
#include "shell/video/decoder/StreamContext.h"

using namespace Engine;

namespace {

constexpr int MinChunksInMemory = 32;

}  // namespace

int StreamContext::ReadPacket(std::span<uint8_t> buffer) {
    std::unique_lock lock(_streamLock);
    for (;;) {
        if (_isInterrupted) return AVERROR_EXIT;
        if (_waitingForData && !_onWait) return AVERROR(EIO);
        if (_readPos >= _layout.TotalSize || buffer.empty()) return AVERROR_EOF;

        // With chunks of 262144 bytes, 100 bytes read at 262100 are 44 from chunk 0 and 56 from
        // chunk 1. If chunk 1 is missing, the 44 are returned, and the next read notes the gap.
        size_t copied = 0;
        while (copied < buffer.size()) {
            const ByteView available = BytesAt(_readPos);
            if (available.empty()) break;
            TouchChunkLRU(_layout.IndexAt(_readPos));
            const size_t count = std::min(available.size(), buffer.size() - copied);
            std::copy_n(available.data(), count, buffer.data() + copied);
            copied += count;
            _readPos += count;
        }
        if (copied > 0) {
            _waitingForData.reset();
            return static_cast<int>(copied);
        }

        _waitingForData = {_readPos, static_cast<int>(buffer.size())};
        if (!_onWait) return AVERROR(EIO);
        // Copied because `_onWait` may be replaced once the lock is released. It must be released:
        // the demux thread's `Wake` takes its own mutex, which `Read` there holds while it asks
        // this table whether it is starved.
        const std::function<void()> onWait = _onWait;
        lock.unlock();
        onWait();
        lock.lock();
        // The condition is tested before sleeping, so a chunk written during `onWait` is not
        // missed.
        _chunkWritten.wait(lock, [this] { return _isInterrupted || !BytesAt(_readPos).empty(); });
    }
}

int64_t StreamContext::SeekPacket(int64_t offset, int whence) {
    const std::scoped_lock lock(_streamLock);
    return MoveCursor(_readPos, _layout.TotalSize, offset, whence);
}

int64_t StreamContext::ReadPosition() const {
    const std::scoped_lock lock(_streamLock);
    return _readPos;
}

void StreamContext::WaitForChunks(std::function<void()> onWait) {
    const std::scoped_lock lock(_streamLock);
    // A read that is already asleep is not woken by this; it takes `Interrupt` or a written chunk.
    _onWait = std::move(onWait);
}

void StreamContext::Interrupt(bool isInterrupted) {
    const std::scoped_lock lock(_streamLock);
    _isInterrupted = isInterrupted;
    if (isInterrupted) _waitingForData.reset();
    _chunkWritten.notify_all();
}

std::optional<StreamContext::Gap> StreamContext::WaitingFor() const {
    const std::scoped_lock lock(_streamLock);
    return _waitingForData;
}

bool StreamContext::IsStarved() const {
    const std::scoped_lock lock(_streamLock);
    return _waitingForData && BytesAt(_waitingForData->Position).empty();
}

void StreamContext::StopWaiting() {
    const std::scoped_lock lock(_streamLock);
    _waitingForData.reset();
}

bool StreamContext::WriteChunk(int index, ByteView data) {
    if (data.empty() || !_layout.Contains(index)) return false;
    // Copied before locking, so that readers are not held up. Surplus bytes are cut off; after
    // short data, the rest of the chunk still reads as a gap.
    Bytes content(data.begin(), data.begin() + std::min<ptrdiff_t>(std::ssize(data), _layout.SizeOf(index)));

    const std::scoped_lock lock(_streamLock);
    _chunks[index].Data = std::move(content);
    // Stamped before evicting: with its initial order of 0, the new chunk would be the first to
    // go.
    TouchChunkLRU(index);
    EvictOldChunks();
    _chunkWritten.notify_all();
    return true;
}

bool StreamContext::HasChunk(int index) const {
    const std::scoped_lock lock(_streamLock);
    return _chunks.contains(index);
}

int StreamContext::ChunksInMemory() const {
    const std::scoped_lock lock(_streamLock);
    return static_cast<int>(_chunks.size());
}

int StreamContext::SetMemoryLimit(int megabytes) {
    const int64_t chunks = int64_t{megabytes} * (1 << 20) / _layout.ChunkSize;

    const std::scoped_lock lock(_streamLock);
    // 5 MB in chunks of 262144 bytes comes to 20, which is raised to 32.
    _maxChunksInMemory = megabytes > 0 ? static_cast<int>(std::clamp<int64_t>(chunks, MinChunksInMemory, INT_MAX)) : 0;
    EvictOldChunks();
    return _maxChunksInMemory;
}

ByteView StreamContext::BytesAt(int64_t position) const {
    const auto chunk = _chunks.find(_layout.IndexAt(position));
    if (chunk == _chunks.end()) return {};
    const ByteView data = chunk->second.Data;
    // The offset is capped because `subspan` past the end is undefined; a position beyond short
    // data gives an empty view.
    return data.subspan(std::min<size_t>(position % _layout.ChunkSize, data.size()));
}

void StreamContext::TouchChunkLRU(int index) {
    _chunks.at(index).LruOrder = ++_lruCounter;
}

void StreamContext::EvictOldChunks() {
    while (_maxChunksInMemory > 0 && std::ssize(_chunks) > _maxChunksInMemory) {
        _chunks.erase(std::ranges::min_element(_chunks, {}, [](const auto& entry) { return entry.second.LruOrder; }));
    }
}
