#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Fish {

/// What both directions of the wire have in common. docs/formats.md describes it.
struct FishPacketFormat {
    static constexpr int CMD_FIRE_VERIFY = 1;
    static constexpr int CMD_FIRE_RESPONSE = 2;
    static constexpr int CMD_FIRE_BROADCAST = 3;
    static constexpr int CMD_CATCH_VERIFY = 4;
    static constexpr int CMD_CATCH_SUCCESS = 5;
    static constexpr int CMD_CATCH_FAILED = 6;
    static constexpr int CMD_CATCH_VERIFY2 = 7;
    static constexpr int CMD_CATCH_SUCCESS2 = 8;
    static constexpr int CMD_UPGRADE_PROTOCOL = 18;

    static constexpr int HeaderSize = 4;
    static constexpr int MaxBodySize = 0xFFFF;
    static constexpr int FireFrameSize = 36;
    static constexpr int CatchFrameSize = 38;

    /// A binary body begins with this and its command.
    static constexpr std::string_view BinaryMark = "$fs";

    /// An `ArgumentError` unless a codec's body limit is from `least` to `MaxBodySize`.
    static void CheckBodyLimit(int limit, int least);

    /// An `OutOfRangeError` unless those bytes lie within a buffer of `size`.
    static void CheckRange(size_t size, int offset, int length);

    /// Those bytes of `buffer`, after `CheckRange`.
    template <class Byte>
    static std::span<Byte> Slice(std::span<Byte> buffer, int offset, int length) {
        CheckRange(buffer.size(), offset, length);
        return buffer.subspan(offset, length);
    }
};

}  // namespace Fish
