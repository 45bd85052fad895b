#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "engine/codec/FFmpeg.h"
#include "shell/video/decoder/ChunkLayout.h"

/// The chunk table of a stream: those parts of a remote file that are in memory, and the demuxer's place in it.
/// A read blocks only once `WaitForChunks` says so. Any thread; its lock is taken after any other, never before.
class StreamContext final : public Engine::FFmpeg::Source {
public:
    /// A read that could not be served.
    struct Gap {
        int64_t Position = 0;
        int Size = 0;
    };

    explicit StreamContext(ChunkLayout layout) : _layout(layout) {}

    /// Reads up to the next missing chunk. At that chunk it notes the gap. Unless reads wait, it fails with
    /// `AVERROR(EIO)` then, and so does every read until `StopWaiting`: a demuxer that tries to recover must not hide
    /// that bytes were missing.
    int ReadPacket(std::span<uint8_t> buffer) override;
    int64_t SeekPacket(int64_t offset, int whence) override;
    int64_t ReadPosition() const;

    /// From now on a read at a gap waits until the chunk is written, and calls `onWait` first, without the lock. An
    /// empty function ends that.
    void WaitForChunks(std::function<void()> onWait);

    /// While it is set, reads fail with `AVERROR_EXIT`, and one that waits gives up.
    void Interrupt(bool isInterrupted);

    std::optional<Gap> WaitingFor() const;

    /// Whether the gap has been noted and is still there.
    bool IsStarved() const;
    void StopWaiting();

    bool WriteChunk(int index, Engine::ByteView data);
    bool HasChunk(int index) const;
    int ChunksInMemory() const;

    /// Answers with the number of chunks that the limit comes to; 0 stands for none.
    int SetMemoryLimit(int megabytes);

    const ChunkLayout& Layout() const { return _layout; }

private:
    struct Chunk {
        Engine::Bytes Data;
        uint64_t LruOrder = 0;
    };

    /// From `position` to the end of what its chunk holds.
    Engine::ByteView BytesAt(int64_t position) const;
    void TouchChunkLRU(int index);
    void EvictOldChunks();

    const ChunkLayout _layout;
    mutable std::mutex _streamLock;
    std::condition_variable _chunkWritten;
    std::function<void()> _onWait;
    bool _isInterrupted = false;
    std::map<int, Chunk> _chunks;  ///< Sparse, so that the size that a server claims costs no memory.
    int64_t _readPos = 0;
    std::optional<Gap> _waitingForData;
    uint64_t _lruCounter = 0;
    int _maxChunksInMemory = 0;
};
