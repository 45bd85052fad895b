/*
 * Turns one scrambled, compressed body into a JSON message. DecodeJson unscrambles the bytes in
 * place, inflates them into _uncompressBuffer, and then looks for the binary mark: with it, the
 * command byte picks a decoder of fixed offsets, and without it the body is parsed as JSON text.
 * The buffer and the zlib stream are reused for every body, so one helper must not decode two
 * bodies at once. The static readers share no state, but those that read floats change the buffer
 * they are given.
 */
#include "shell/packet/FishPacketDecodeHelper.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <bit>

#include "engine/base/Errors.h"
#include "engine/base/Text.h"
#include "shell/packet/FishPacketXOHelper.h"

using namespace Engine;

namespace Fish {

namespace {

using Helper = FishPacketDecodeHelper;

uint64_t ReadBigEndian(ByteView buffer, int offset, int size) {
    uint64_t number = 0;
    for (const uint8_t byte : Helper::Slice(buffer, offset, size)) {
        // The first byte ends up highest: 01 02 gives 1 * 256 + 2 = 258.
        number = number << 8 | byte;
    }
    return number;
}

int ByteAt(ByteView buffer, int offset) {
    return Helper::Slice(buffer, offset, 1)[0];
}

int64_t LongAt(ByteView buffer, int offset) {
    return static_cast<int64_t>(Helper::Bytes2Ulong(buffer, offset));
}

int64_t IntAt(ByteView buffer, int offset) {
    // The cast to a signed type comes before the widening, so FF FF FF FF gives -1 and not
    // 4,294,967,295.
    return static_cast<int32_t>(Helper::Bytes2Uint(buffer, offset));
}

/// The two forms of the message differ only in the size of an item's count.
Json ReadCatchSuccess(std::span<uint8_t> buffer, int countSize, int64_t (*countAt)(ByteView, int)) {
    Json message;
    message["cmd"] = "catch_success";
    message["seatId"] = ByteAt(buffer, 4);
    message["bulletId"] = ByteAt(buffer, 5);
    message["weaponId"] = Helper::Bytes2Ushort(buffer, 6);
    message["fishId"] = Helper::Bytes2Ushort(buffer, 8);
    message["dirx"] = Helper::Bytes2Float(buffer, 10);
    message["diry"] = Helper::Bytes2Float(buffer, 14);
    Json& items = message["items"] = Json::array();
    for (int i = 0, count = ByteAt(buffer, 18); i < count; ++i) {
        // Items start at byte 19 and take 6 bytes with a four-byte count, or 10 with an eight-byte
        // one. Item 2 of the shorter form is thus at 19 + 2 * 6 = 31, with its count at 33. An
        // item count of 0 leaves an empty array.
        const int offset = 19 + i * (2 + countSize);
        Json& item = items.emplace_back();
        item["itemId"] = Helper::Bytes2Ushort(buffer, offset);
        item["count"] = countAt(buffer, offset + 2);
    }
    return message;
}

/// Null for an unknown command.
Json ReadBinary(std::span<uint8_t> body) {
    // A body that ends before its command byte throws here instead of counting as an unknown
    // command.
    switch (ByteAt(body, 3)) {
        case Helper::CMD_FIRE_RESPONSE: return Helper::DecodeFireResponse(body);
        case Helper::CMD_FIRE_BROADCAST: return Helper::DecodeFireBroadCast(body);
        case Helper::CMD_CATCH_SUCCESS: return Helper::DecodeCatchSuccess(body);
        case Helper::CMD_CATCH_SUCCESS2: return Helper::DecodeCatchSuccess2(body);
        case Helper::CMD_CATCH_FAILED: return Helper::DecodeCatchFailed(body);
        default: return nullptr;
    }
}

Json ReadText(std::string_view text) {
    // The parser refuses bad UTF-8 anyway, so only a text that it refused is worth a pass of repair.
    std::optional<Json> json = TryParseJson(text);
    // This second parse has no fallback: a text that is still not JSON after the repair ends in an
    // exception.
    if (!json) json.emplace(ParseJson(RepairUtf8(text), "A packet from the game server"));
    if (!json->is_object()) throw FormatError("A packet from the game server is not a JSON object");
    return std::move(*json);
}

void FreeInflater(z_stream* stream) {
    // inflateEnd frees what zlib allocated inside the stream, so it must run before the struct
    // itself is deleted.
    inflateEnd(stream);
    delete stream;
}

}  // namespace

// The stream is zeroed, which makes zlib use its default allocators. It lives on the heap because
// zlib's internal state points back to it, so its address must not change.
FishPacketDecodeHelper::FishPacketDecodeHelper(int packetBodyMaxSize)
    : _uncompressBuffer(packetBodyMaxSize), _inflater(new z_stream{}, FreeInflater) {
    if (inflateInit(_inflater.get()) != Z_OK) throw Error("Cannot start zlib");
}

std::shared_ptr<const Json> FishPacketDecodeHelper::DecodeJson(std::span<uint8_t> buffer, int length) {
    // The body was compressed before it was scrambled, so it must be unscrambled before it can be
    // inflated.
    FishPacketXOHelper::XorDecodeing(buffer, 0, length);
    _inflatedSize = Decompress(Slice(buffer, 0, length));
    const auto body = std::span(_uncompressBuffer).first(_inflatedSize);
    Json message = AsText(body).starts_with(BinaryMark) ? ReadBinary(body) : ReadText(AsText(body));
    // ReadText refuses everything but an object, so a null can come only from an unknown binary
    // command.
    return message.is_null() ? nullptr : std::make_shared<const Json>(std::move(message));
}

int FishPacketDecodeHelper::Decompress(ByteView input) {
    z_stream& stream = *_inflater;
    // The reset keeps zlib's allocated state but clears total_out and msg, so the count and the
    // error text below belong to this body alone, even after an earlier one failed.
    inflateReset(&stream);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = _uncompressBuffer.data();
    stream.avail_out = static_cast<uInt>(_uncompressBuffer.size());

    const int result = inflate(&stream, Z_FINISH);
    // zlib answers Z_BUF_ERROR both when the output is full and when the input ends early. Only a
    // full output with input left over is accepted: with a limit of 100 bytes, such a body yields
    // its first 100.
    const bool outOfRoom = result == Z_BUF_ERROR && stream.avail_out == 0 && stream.avail_in > 0;
    if (result != Z_STREAM_END && !outOfRoom) {
        throw FormatError(fmt::format("A packet from the game server cannot be inflated: {}",
                                      stream.msg ? stream.msg : "the stream is incomplete"));
    }
    return static_cast<int>(stream.total_out);
}

int FishPacketDecodeHelper::Ascii2Int(uint8_t byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'z') return byte - 'a' + 10;
    return 0;
}

int FishPacketDecodeHelper::DecodeHeaderNumber(ByteView buffer, int offset) {
    int number = 0;
    for (const uint8_t digit : Slice(buffer, offset, HeaderSize)) {
        // "01F4" gives 0, 1, 31 and then 500. Letters past F count on up to 35, so a number can
        // exceed 65,535 and the mask below cuts it: "Z000" is 143,360 and becomes 12,288.
        number = number * 16 + Ascii2Int(digit);
    }
    return number & MaxBodySize;
}

uint16_t FishPacketDecodeHelper::Bytes2Ushort(ByteView buffer, int offset) {
    return static_cast<uint16_t>(ReadBigEndian(buffer, offset, 2));
}

uint32_t FishPacketDecodeHelper::Bytes2Uint(ByteView buffer, int offset) {
    return static_cast<uint32_t>(ReadBigEndian(buffer, offset, 4));
}

uint64_t FishPacketDecodeHelper::Bytes2Ulong(ByteView buffer, int offset) {
    return ReadBigEndian(buffer, offset, 8);
}

float FishPacketDecodeHelper::Bytes2Float(std::span<uint8_t> buffer, int offset) {
    // The bytes 3F 80 00 00 form 0x3F800000, which is 1.0. Bytes2Uint also checks the range, which
    // subspan below does not do.
    const auto number = std::bit_cast<float>(Bytes2Uint(buffer, offset));
    // The buffer now holds other bytes, so reading the same float again, or decoding the message
    // twice, gives a different value.
    std::ranges::reverse(buffer.subspan(offset, sizeof number));
    return number;
}

Json FishPacketDecodeHelper::DecodeFireResponse(std::span<uint8_t> buffer) {
    Json message;
    message["cmd"] = "fire_response";
    message["bulletId"] = ByteAt(buffer, 4);
    message["weaponId"] = Bytes2Ushort(buffer, 5);
    message["reason"] = ByteAt(buffer, 7);
    message["gold"] = LongAt(buffer, 8);
    // The last field ends at byte 23, so a body under 24 bytes throws, while bytes beyond that are
    // ignored.
    message["totalGold"] = LongAt(buffer, 16);
    return message;
}

Json FishPacketDecodeHelper::DecodeFireBroadCast(std::span<uint8_t> buffer) {
    Json message;
    message["cmd"] = "fire_broadcast";
    message["seatId"] = ByteAt(buffer, 4);
    message["bulletId"] = ByteAt(buffer, 5);
    message["weaponId"] = Bytes2Ushort(buffer, 6);
    message["x"] = Bytes2Float(buffer, 8);
    message["y"] = Bytes2Float(buffer, 12);
    message["gold"] = LongAt(buffer, 16);
    return message;
}

Json FishPacketDecodeHelper::DecodeCatchSuccess(std::span<uint8_t> buffer) {
    // The size and the reader must agree: the size sets the distance between items, and the reader
    // decides how many bytes of each count are used.
    return ReadCatchSuccess(buffer, sizeof(int32_t), IntAt);
}

Json FishPacketDecodeHelper::DecodeCatchSuccess2(std::span<uint8_t> buffer) {
    return ReadCatchSuccess(buffer, sizeof(int64_t), LongAt);
}

Json FishPacketDecodeHelper::DecodeCatchFailed(std::span<uint8_t> buffer) {
    Json message;
    message["cmd"] = "catch_failed";
    message["bulletId"] = ByteAt(buffer, 4);
    message["fishId"] = Bytes2Ushort(buffer, 5);
    message["reason"] = ByteAt(buffer, 7);
    return message;
}

}  // namespace Fish
