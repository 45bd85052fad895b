#pragma once

#include "engine/base/Bytes.h"

namespace Engine {

/// A queue of bytes with a fixed capacity, for one thread. Reading more than it holds, or writing more than fits,
/// changes nothing and is an `OutOfRangeError`.
class RingBuffer {
public:
    explicit RingBuffer(size_t capacity) : _bytes(capacity) {}

    size_t ReadableBytes() const { return _count; }
    void Clear() { _start = _count = 0; }

    uint8_t ReadByte();
    void WriteByte(uint8_t byte) { Write({&byte, 1}); }

    /// Fills all of `target`.
    void Read(std::span<uint8_t> target);
    void Write(ByteView source);

private:
    Bytes _bytes;
    size_t _start = 0;
    size_t _count = 0;
};

}  // namespace Engine
