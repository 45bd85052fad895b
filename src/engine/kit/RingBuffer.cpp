/*
 * Reads and writes bytes in a store that wraps round at its end. `_start` is the place of the
 * oldest byte and `_count` the number held; the place to write follows from the two. Sizes are
 * checked before anything is copied, so a refused call changes nothing.
 */
#include "engine/kit/RingBuffer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Errors.h"

namespace Engine {

uint8_t RingBuffer::ReadByte() {
    uint8_t byte = 0;
    Read({&byte, 1});
    return byte;
}

void RingBuffer::Read(std::span<uint8_t> target) {
    if (target.size() > _count) {
        throw OutOfRangeError(fmt::format("Cannot read {} bytes: the ring buffer holds {}", target.size(), _count));
    }
    // Also keeps a buffer without any storage away from the modulo.
    if (target.empty()) return;
    // In a store of 8 with `_start` at 6, reading 5 takes 2 bytes from the end and 3 from the
    // front, and `_start` becomes 3.
    const size_t beforeWrap = std::min(target.size(), _bytes.size() - _start);
    std::copy_n(_bytes.begin() + _start, beforeWrap, target.begin());
    std::copy_n(_bytes.begin(), target.size() - beforeWrap, target.begin() + beforeWrap);
    _start = (_start + target.size()) % _bytes.size();
    _count -= target.size();
}

void RingBuffer::Write(ByteView source) {
    if (const size_t room = _bytes.size() - _count; source.size() > room) {
        throw OutOfRangeError(
            fmt::format("Cannot write {} bytes: the ring buffer has room for {}", source.size(), room));
    }
    if (source.empty()) return;
    const size_t end = (_start + _count) % _bytes.size();
    // With `end` at 5 of 8, writing 5 puts 3 bytes at the end and 2 at the front.
    const size_t beforeWrap = std::min(source.size(), _bytes.size() - end);
    std::copy_n(source.begin(), beforeWrap, _bytes.begin() + end);
    std::copy(source.begin() + beforeWrap, source.end(), _bytes.begin());
    _count += source.size();
}

}  // namespace Engine
