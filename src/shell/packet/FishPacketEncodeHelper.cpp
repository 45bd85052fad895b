/*
 * Builds the binary fire and catch frames that go up to the game server. An encoder cuts its frame
 * out of the caller's buffer, lets `BeginVerify` fill the shared start, and writes its own fields
 * at offsets counted from the start of the frame. The number writers check their range through
 * `Slice` and put the highest byte first. Scrambling is the last step, because it covers the
 * finished body; the header stays readable.
 */
#include "shell/packet/FishPacketEncodeHelper.h"

#include <algorithm>
#include <bit>

#include "shell/packet/FishPacketAESHelper.h"
#include "shell/packet/FishPacketXOHelper.h"

namespace Fish {

namespace {

// Fills the span from its last byte backwards, so the span's length decides how many low bytes are
// kept: 0x1234 in two bytes becomes 12 34.
void WriteBigEndian(uint64_t number, std::span<uint8_t> target) {
    for (auto byte = target.rbegin(); byte != target.rend(); ++byte, number >>= 8) {
        *byte = static_cast<uint8_t>(number);
    }
}

}  // namespace

uint8_t FishPacketEncodeHelper::Int2Ascii(int n) {
    // The mask keeps the index within 0 to 15, even for a negative number.
    return FishPacketAESHelper::HEX_CHARS[n & 0xF];
}

void FishPacketEncodeHelper::EncodeHeaderNumber(int n, std::span<uint8_t> buffer, int offset) {
    // The shift runs through 12, 8, 4 and 0, so a body of 32 bytes (0x20) gives "0020". Digits
    // above the fourth are lost.
    int shift = 4 * HeaderSize;
    for (uint8_t& digit : Slice(buffer, offset, HeaderSize)) {
        shift -= 4;
        digit = Int2Ascii(n >> shift);
    }
}

void FishPacketEncodeHelper::Ushort2Bytes(uint16_t n, std::span<uint8_t> buffer, int offset) {
    WriteBigEndian(n, Slice(buffer, offset, sizeof n));
}

void FishPacketEncodeHelper::Uint2Bytes(uint32_t n, std::span<uint8_t> buffer, int offset) {
    WriteBigEndian(n, Slice(buffer, offset, sizeof n));
}

void FishPacketEncodeHelper::Ulong2Bytes(uint64_t n, std::span<uint8_t> buffer, int offset) {
    WriteBigEndian(n, Slice(buffer, offset, sizeof n));
}

void FishPacketEncodeHelper::Float2Bytes(float n, std::span<uint8_t> buffer, int offset) {
    // Sends the bit pattern, not a rounded number: 1.0f becomes 3F 80 00 00.
    Uint2Bytes(std::bit_cast<uint32_t>(n), buffer, offset);
}

int FishPacketEncodeHelper::EncodeFireVerify(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId,
                                             uint8_t seatId, uint16_t weaponId, float x, float y, uint8_t bulletId) {
    // Checks the room for the whole frame first, so a buffer that is too short is left untouched.
    const auto frame = Slice(buffer, offset, FireFrameSize);
    BeginVerify(frame, CMD_FIRE_VERIFY, userId, tableId, seatId);
    Ushort2Bytes(weaponId, frame, 25);
    Float2Bytes(x, frame, 27);
    Float2Bytes(y, frame, 31);
    frame[35] = bulletId;
    FishPacketXOHelper::XorEncodeing(frame, HeaderSize, FireFrameSize - HeaderSize);
    return FireFrameSize;
}

int FishPacketEncodeHelper::EncodeCatchVerify(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId,
                                              uint8_t seatId, uint8_t bulletId, uint16_t weaponId, uint16_t fishId,
                                              float dirx, float diry, int cmd) {
    const auto frame = Slice(buffer, offset, CatchFrameSize);
    BeginVerify(frame, cmd, userId, tableId, seatId);
    // Unlike in the fire frame, the bullet comes before the weapon here.
    frame[25] = bulletId;
    Ushort2Bytes(weaponId, frame, 26);
    Ushort2Bytes(fishId, frame, 28);
    Float2Bytes(dirx, frame, 30);
    Float2Bytes(diry, frame, 34);
    FishPacketXOHelper::XorEncodeing(frame, HeaderSize, CatchFrameSize - HeaderSize);
    return CatchFrameSize;
}

int FishPacketEncodeHelper::EncodeCatchVerify2(std::span<uint8_t> buffer, int offset, int64_t userId, int64_t tableId,
                                               uint8_t seatId, uint8_t bulletId, uint16_t weaponId, uint16_t fishId,
                                               float dirx, float diry) {
    return EncodeCatchVerify(buffer, offset, userId, tableId, seatId, bulletId, weaponId, fishId, dirx, diry,
                             CMD_CATCH_VERIFY2);
}

void FishPacketEncodeHelper::BeginVerify(std::span<uint8_t> frame, int cmd, int64_t userId, int64_t tableId,
                                         uint8_t seatId) {
    // Relies on the span being exactly one frame: 36 bytes give a body of 32, and 38 give 34.
    EncodeHeaderNumber(static_cast<int>(frame.size()) - HeaderSize, frame, 0);
    std::ranges::copy(BinaryMark, frame.begin() + HeaderSize);
    frame[7] = static_cast<uint8_t>(cmd);
    Ulong2Bytes(userId, frame, 8);
    Ulong2Bytes(tableId, frame, 16);
    frame[24] = seatId;
}

}  // namespace Fish
