#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"
#include "shell/packet/FishPacketFormat.h"

struct z_stream_s;

namespace Fish {

/// Reads what comes down from the game server. Numbers are big-endian; a buffer that is too short is an
/// `OutOfRangeError`. Each decoder has a helper of its own to inflate with; the static functions serve any thread.
class FishPacketDecodeHelper : public FishPacketFormat {
public:
    /// A body that inflates to more than `packetBodyMaxSize` bytes is cut there.
    explicit FishPacketDecodeHelper(int packetBodyMaxSize);

    /// The message in the first `length` bytes of `buffer`, which are unscrambled in place. Null for a binary message
    /// of an unknown command; a `FormatError` for a body that is neither binary nor one JSON object.
    std::shared_ptr<const Engine::Json> DecodeJson(std::span<uint8_t> buffer, int length);

    /// Inflates a zlib stream into `UncompressBuffer`, and answers with the count of bytes. A corrupt or unfinished
    /// stream is a `FormatError`.
    int Decompress(Engine::ByteView input);
    Engine::ByteView UncompressBuffer() const { return _uncompressBuffer; }

    /// How many bytes the last `DecodeJson` inflated.
    int InflatedSize() const { return _inflatedSize; }

    /// 0 to 9 for a digit, 10 to 35 for a letter of either case, and 0 for any other byte.
    static int Ascii2Int(uint8_t byte);

    /// Four such digits, modulo 65,536: a frame's body length, or the seed.
    static int DecodeHeaderNumber(Engine::ByteView buffer, int offset = 0);

    static uint16_t Bytes2Ushort(Engine::ByteView buffer, int offset);
    static uint32_t Bytes2Uint(Engine::ByteView buffer, int offset);
    static uint64_t Bytes2Ulong(Engine::ByteView buffer, int offset);

    /// Leaves the four bytes reversed.
    static float Bytes2Float(std::span<uint8_t> buffer, int offset);

    /// Each takes one inflated binary message, from its mark to its end.
    static Engine::Json DecodeFireResponse(std::span<uint8_t> buffer);
    static Engine::Json DecodeFireBroadCast(std::span<uint8_t> buffer);
    static Engine::Json DecodeCatchSuccess(std::span<uint8_t> buffer);
    static Engine::Json DecodeCatchSuccess2(std::span<uint8_t> buffer);
    static Engine::Json DecodeCatchFailed(std::span<uint8_t> buffer);

private:
    Engine::Bytes _uncompressBuffer;
    int _inflatedSize = 0;
    std::unique_ptr<z_stream_s, void (*)(z_stream_s*)> _inflater;
};

}  // namespace Fish
