#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "engine/codec/FFmpeg.h"
#include "shell/video/decoder/ChunkLayout.h"

/// The chunk table of a stream: those parts of a remote file that are in memory, and the demuxer's place in it.
/// A read never blocks. Any thread; its lock is taken after the decoder's, never before.
class StreamContext final : public Engine::FFmpeg::Source {
public:
    /// A read that could not be served.
    struct Gap {
        int64_t Position = 0;
        int Size = 0;
    };

    explicit StreamContext(ChunkLayout layout) : _layout(layout) {}

    /// Reads up to the next missing chunk. At that chunk it notes the gap and fails with `AVERROR(EIO)`, and so does
    /// every read until `StopWaiting`: a demuxer that tries to recover must not hide that bytes were missing.
    int ReadPacket(std::span<uint8_t> buffer) override;
    int64_t SeekPacket(int64_t offset, int whence) override;
    int64_t ReadPosition() const;

    /// Whether the next `size` bytes, or all that the file has left, can be read. If not, it notes the gap.
    bool Require(int64_t size);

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
    std::map<int, Chunk> _chunks;  ///< Sparse, so that the size that a server claims costs no memory.
    int64_t _readPos = 0;
    std::optional<Gap> _waitingForData;
    uint64_t _lruCounter = 0;
    int _maxChunksInMemory = 0;
};
