#include "engine/kit/TableReader.h"

#include <bit>

#include "engine/base/Errors.h"
#include "engine/base/Text.h"

namespace Engine {

uint32_t TableReader::ReadUint() {
    // In the longest form, the cast drops the bits that the first byte has left over.
    return static_cast<uint32_t>(ReadCompact(4));
}

uint64_t TableReader::ReadUlong() {
    return ReadCompact(8);
}

/// The leading ones of the first byte count the bytes that follow; its bits after the first zero begin the number.
uint64_t TableReader::ReadCompact(int maxFollowing) {
    const uint8_t first = Take(1).front();
    const int following = std::min(std::countl_one(first), maxFollowing);
    uint64_t value = first & (0x7F >> following);
    for (const uint8_t byte : Take(following)) {
        value = value << 8 | byte;
    }
    return value;
}

int32_t TableReader::ReadSize() {
    const uint32_t count = ReadUint();
    Require(count);
    return static_cast<int32_t>(count);
}

float TableReader::ReadFloat() {
    const ByteView bytes = Take(4);
    return std::bit_cast<float>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24);
}

Vector2 TableReader::ReadVector2() {
    const float x = ReadFloat();
    return {x, ReadFloat()};
}

std::string TableReader::ReadString() {
    return RepairUtf8(AsText(Take(ReadUint())));
}

ByteView TableReader::Take(size_t count) {
    Require(count);
    _position += count;
    return _bytes.subspan(_position - count, count);
}

void TableReader::Require(size_t count) const {
    if (count <= Remaining()) return;
    throw FormatError(fmt::format("{} is cut short or damaged: at byte {} it needs {} more, and has {}", _origin,
                                  _position, count, Remaining()));
}

}  // namespace Engine
