#pragma once

#include "shell/packet/FishPacketFormat.h"

namespace Fish {

/// Writes what goes up to the game server. Numbers are big-endian; a buffer that is too short is an
/// `OutOfRangeError`. Any thread.
class FishPacketEncodeHelper : public FishPacketFormat {
public:
    /// The lower-case hexadecimal digit of 0 to 15.
    static uint8_t Int2Ascii(int n);

    /// A frame's header: a body length as four hexadecimal digits.
    static void EncodeHeaderNumber(int n, std::span<uint8_t> buffer, int offset);

    static void Ushort2Bytes(uint16_t n, std::span<uint8_t> buffer, int offset);
    static void Uint2Bytes(uint32_t n, std::span<uint8_t> buffer, int offset);
    static void Ulong2Bytes(uint64_t n, std::span<uint8_t> buffer, int offset);
    static void Float2Bytes(float n, std::span<uint8_t> buffer, int offset);

    /// These three write a whole frame, with its body scrambled, and answer with its size.
    static int EncodeFireVerify(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId, uint8_t seatId,
                                uint16_t weaponId, float x, float y, uint8_t bulletId);
    static int EncodeCatchVerify(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId, uint8_t seatId,
                                 uint8_t bulletId, uint16_t weaponId, uint16_t fishId, float dirx, float diry,
                                 int cmd = CMD_CATCH_VERIFY);
    static int EncodeCatchVerify2(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId,
                                  uint8_t seatId, uint8_t bulletId, uint16_t weaponId, uint16_t fishId, float dirx,
                                  float diry);

private:
    /// Writes the first 25 bytes, in which the fire and the catch frame agree.
    static void BeginVerify(std::span<uint8_t> frame, int cmd, int64_t userId, int64_t tableId, uint8_t seatId);
};

}  // namespace Fish
