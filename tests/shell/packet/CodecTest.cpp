/*
 * Tests the packet encoder and decoder byte by byte, with GameWire playing the server's side. A
 * frame is four hex digits for the body's length followed by the scrambled body, which holds JSON
 * or a binary message that begins with "$fs". Incoming bodies are compressed as well. Seed and
 * keys live in a session shared by both codecs, so the fixture resets it and feeds the seed in
 * first. Further tests cover the key exchange's number conversions and the ring buffer.
 */
#include <gmock/gmock.h>

#include <random>

#include "../../../sample/backend/GameWire.h"
#include "engine/base/Crypto.h"
#include "engine/base/Settings.h"
#include "shell/packet/FishNetworkPacketDecoder.h"
#include "shell/packet/FishNetworkPacketEncoder.h"
#include "shell/packet/FishPacketAESHelper.h"
#include "shell/packet/FishPacketXOHelper.h"
#include "support/Allocations.h"

using namespace Engine;
using namespace Fish;
using namespace testing;

namespace {

using Aes = FishPacketAESHelper;

// Blanks may group the digits freely, but their number has to be even: "0a ff" gives the two bytes
// 0A and FF.
std::string Unhex(std::string hex) {
    std::erase(hex, ' ');
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

PacketPtr JsonPacket(std::string_view text) {
    return std::make_unique<FishNetworkSendPacket>(ParseJson(text));
}

/// Both codecs without a socket, past the seed 0x1234.
class Codec : public Test, public IPacketChannel {
protected:
    static constexpr int Limit = 1024;

    void SetUp() override { Restart(); }
    // Counts the calls instead of starting a thread. One call is expected once the seed has
    // arrived.
    void StartEncodeWorker() override { ++encoderStarts; }
    void Close() override {}

    void Restart(int limit = Limit) {
        const auto onError = [this](bool dispose, const std::string& message) {
            errors.push_back((dispose ? "close: " : "drop: ") + message);
        };
        // Decode stops at a recorded error, so an old one left here would keep it from reading
        // even the seed.
        errors.clear();
        // The reset has to come before the seed is decoded, since it would otherwise wipe it.
        FishPacketSession::Reset();
        decoder.OnCreate(*this, onError, limit);
        encoder.OnCreate(*this, onError, limit);
        // The first four bytes of a connection are the seed in hex digits. They match the seed of
        // wire below.
        Decode("1234");
    }

    /// The messages in a stream, up to its end or the first error.
    std::vector<std::shared_ptr<const Json>> Decode(std::string_view stream) {
        std::vector<std::shared_ptr<const Json>> messages;
        // The decoder says how many bytes it wants next, a header or a body, and gets exactly that
        // many, as from a socket. An incomplete rest at the end is left unread.
        for (size_t size; errors.empty() && (size = decoder.SocketReceiveSize()) <= stream.size();) {
            ring.Clear();
            ring.Write(AsBytes(stream.substr(0, size)));
            stream.remove_prefix(size);
            // A header alone yields no packet; its length shows up in the next SocketReceiveSize.
            if (const PacketPtr packet = decoder.OnProcess(ring)) {
                messages.push_back(dynamic_cast<FishNetworkReceivePacket&>(*packet).JsonObject);
            }
        }
        return messages;
    }

    /// The frame, or nothing for a packet that is refused.
    std::string Encode(PacketPtr packet) {
        ring.Clear();
        if (!encoder.OnProcess(ring, std::move(packet))) return {};
        Bytes frame(ring.ReadableBytes());
        ring.Read(frame);
        return std::string(AsText(frame));
    }

    // The header is not scrambled, so it is passed through. Masking is its own inverse, and this
    // mask fits frames encoded under the seed 0x1234 without a key.
    std::string Unscrambled(const std::string& frame) const { return frame.substr(0, 4) + wire.Mask(frame.substr(4)); }

    const GameWire wire{.Seed = 0x1234};
    FishNetworkPacketDecoder decoder;
    FishNetworkPacketEncoder encoder;
    // Room for a header and the longest body that four hex digits can announce.
    RingBuffer ring{4 + 0xFFFF};
    std::vector<std::string> errors;
    int encoderStarts = 0;
};

// Pairs of a binary message and the JSON it must become. Behind "$fs" (24 66 73) comes a byte for
// the kind, then the fields with the high byte first: 8001 is 32769 and 3fc00000 is 1.5. The kinds
// 05 and 08 both become catch_success but differ in the width of a count: fffffffe in four bytes
// is -2, while 00000000fffffffe in eight is 4294967294.
const struct {
    const char* bytes;
    const char* json;
} binaryMessages[] = {
    {"24667302 fe 8001 03 ffffffffffffffff 0000000100000000",
     R"({"cmd":"fire_response","bulletId":254,"weaponId":32769,"reason":3,"gold":-1,"totalGold":4294967296})"},
    {"24667303 02 07 1234 3fc00000 c0100000 00000000000003e8",
     R"({"cmd":"fire_broadcast","seatId":2,"bulletId":7,"weaponId":4660,"x":1.5,"y":-2.25,"gold":1000})"},
    {"24667305 02 07 0001 0102 3f000000 bf800000 02 0009 fffffffe 0100 00000005",
     R"({"cmd":"catch_success","seatId":2,"bulletId":7,"weaponId":1,"fishId":258,"dirx":0.5,"diry":-1.0,)"
     R"("items":[{"itemId":9,"count":-2},{"itemId":256,"count":5}]})"},
    {"24667308 02 07 0001 0102 3f000000 bf800000 02 0009 00000000fffffffe 0100 0000000000000005",
     R"({"cmd":"catch_success","seatId":2,"bulletId":7,"weaponId":1,"fishId":258,"dirx":0.5,"diry":-1.0,)"
     R"("items":[{"itemId":9,"count":4294967294},{"itemId":256,"count":5}]})"},
    {"24667305 00 00 0000 0000 00000000 00000000 00",
     R"({"cmd":"catch_success","seatId":0,"bulletId":0,"weaponId":0,"fishId":0,"dirx":0.0,"diry":0.0,"items":[]})"},
    {"24667306 07 ffff 02", R"({"cmd":"catch_failed","bulletId":7,"fishId":65535,"reason":2})"},
};

TEST_F(Codec, RefusesLimitsThatTheWireCannotHold) {
    // Four hex digits end at ffff, which is 65,535, so this is the first limit that cannot be
    // written.
    EXPECT_THROW(decoder.OnCreate(*this, {}, 65'536), ArgumentError);
    EXPECT_THROW(decoder.OnCreate(*this, {}, 0), ArgumentError);
    EXPECT_THROW(encoder.OnCreate(*this, {}, 65'536), ArgumentError);
    EXPECT_THROW(encoder.OnCreate(*this, {}, 37), ArgumentError);
    // A catch verification frame has 4 bytes of header and 34 of body. The encoder therefore takes
    // 38 as a limit and refuses 37.
    Restart(38);
    EXPECT_EQ(Encode(ConcurrentPool::Spawn<FishNetworkCatchVerifyPacket>()).size(), 38u);
}

TEST_F(Codec, ScramblesJsonToKnownBytes) {
    EXPECT_EQ(encoderStarts, 1);
    // The blanks in the source text are not sent: {"cmd":"hi"} has 12 bytes, hence the header
    // 000c.
    EXPECT_EQ(Encode(JsonPacket(R"({ "cmd": "hi" })")), "000c" + Unhex("4a64652aff3e97cb05f40d6d"));
    // With a key the same text gives other bytes but the same length.
    FishPacketSession::Change([](auto& session) { session.SendKey = std::make_shared<Bytes>(ToBytes("key")); });
    EXPECT_EQ(Encode(JsonPacket(R"({"cmd":"hi"})")), "000c" + Unhex("21011c419a47fcae7c9f6814"));

    Bytes bytes(6);
    FishPacketXOHelper::SetSeed(0xFFFFFFFF);
    // Starts at byte 1 and changes 4 bytes, so the first and the last byte stay 0. A negative
    // count is accepted and changes nothing, even with a start outside the buffer, whereas 3 + 4
    // goes beyond the 6 bytes and throws.
    FishPacketXOHelper::XorCodeing(bytes, 1, 4);
    FishPacketXOHelper::XorCodeing(bytes, 9, -1);
    EXPECT_EQ(Crypto::ToHex(bytes), "00ec3b8e3900");
    EXPECT_THROW(FishPacketXOHelper::XorCodeing(bytes, 3, 4), OutOfRangeError);
}

TEST_F(Codec, TakesItsConstantsFromTheSettings) {
    Settings::Overlay(ParseJson(R"({"packets": {"multiplier": 3, "increment": 10, "shift": 1}})"));
    // 30,000 * 3 + 10 is 90,010, and shifted right by 1 that is 45,005. The result has 15 bits, so
    // 32,768 comes off and 12,237 remains.
    EXPECT_EQ(FishPacketXOHelper::QvRand(30'000), 45'005u - 32'768);
    // Unusable constants are refused while the settings are being laid over, not when the first
    // packet needs them.
    for (const char* bad : {R"({"byteModulus": 0})", R"({"shift": 32})", R"({"rsaModulus": "3233"})"}) {
        EXPECT_THROW(Settings::Overlay({{"packets", ParseJson(bad)}}), FormatError) << bad;
    }
}

// Fills a pooled packet with values whose bytes differ, so that swapped fields or a wrong byte
// order show in the frame. The negative table id covers the sign.
template <class Packet>
std::unique_ptr<Packet> Verification() {
    auto packet = ConcurrentPool::Spawn<Packet>();
    packet->UserID = 0x0102030405060708;
    packet->TableId = -2;
    packet->SeatId = 3;
    packet->WeaponId = 0x1234;
    packet->BulletId = 0xFE;
    // The fire packet has no fish and no direction; its test sets X and Y itself.
    if constexpr (std::derived_from<Packet, FishCatchPacket>) {
        packet->FishId = 0xABCD;
        packet->Dirx = 0.5f;
        packet->Diry = -1;
    }
    return packet;
}

TEST_F(Codec, WritesVerificationFramesAndPoolsTheirPackets) {
    auto fire = Verification<FishNetworkFireVerifyPacket>();
    fire->X = 1.5f;
    fire->Y = -2.25f;
    // The header 0020 stands for 32 bytes: "$fs", the kind and 28 bytes of fields. The bullet
    // comes last here.
    EXPECT_EQ(Unscrambled(Encode(std::move(fire))),
              "0020$fs" + Unhex("01 0102030405060708 fffffffffffffffe 03 1234 3fc00000 c0100000 fe"));

    // In a catch frame the bullet stands before the weapon, unlike in the fire frame. The two
    // kinds of catch packet share these fields and differ in the kind byte, 04 or 07.
    const std::string fields = Unhex("0102030405060708 fffffffffffffffe 03 fe 1234 abcd 3f000000 bf800000");
    EXPECT_EQ(Unscrambled(Encode(Verification<FishNetworkCatchVerifyPacket>())), "0022$fs\x04" + fields);
    EXPECT_EQ(Unscrambled(Encode(Verification<FishNetworkCatchVerify2Packet>())), "0022$fs\x07" + fields);

    // The encoder has put the sent packet back into the pool with its old values, so whoever
    // spawns one has to set every field. This temporary is deleted instead of returned, which is
    // why the next Spawn yields a fresh packet.
    EXPECT_EQ(ConcurrentPool::Spawn<FishNetworkFireVerifyPacket>()->X, 1.5f);
    EXPECT_EQ(ConcurrentPool::Spawn<FishNetworkFireVerifyPacket>()->X, 0);
}

TEST_F(Codec, ReportsWhatItCannotSend) {
    struct Stranger : INetworkPacket {};
    // The text around the filler takes 11 bytes, 3 of them for the one Chinese character. A limit
    // that counted characters instead of bytes would let the longer text below pass.
    const auto ofSize = [](size_t size) { return JsonPacket(R"({"t":"鱼)" + std::string(size - 11, 'x') + "\"}"); };
    Restart(0xABCD);

    // A body of exactly the limit, 43,981 bytes, still goes out; one byte more is refused.
    EXPECT_THAT(Encode(ofSize(0xABCD)), AllOf(StartsWith("abcd"), SizeIs(4 + 0xABCD)));
    EXPECT_EQ(Encode(ofSize(0xABCE)), "");
    EXPECT_EQ(Encode(nullptr), "");
    EXPECT_EQ(Encode(std::make_unique<FishNetworkSendPacket>()), "");
    // An unknown packet type is a programming error and throws, while the other refusals go to the
    // error callback.
    EXPECT_THAT([&] { Encode(std::make_unique<Stranger>()); }, ThrowsMessage<NotImplementedError>(StrEq("Stranger")));
    // A seed of 0 is the one case here that closes the connection; the others merely drop the
    // packet.
    FishPacketXOHelper::SetSeed(0);
    EXPECT_EQ(Encode(JsonPacket("{}")), "");
    EXPECT_THAT(errors, ElementsAre("drop: The encode packet Fish.FishNetworkSendPacket body size is larger than 43981",
                                    "drop: The encode packet is null",
                                    "drop: The encode packet JsonObject field is null : Fish.FishNetworkSendPacket",
                                    "close: The encode packet seed is invalid : Fish.FishNetworkSendPacket"));
}

TEST_F(Codec, BindUserHandsOverTheSecretsThatItSwitchesTo) {
    const GameKey key;
    // The settings get the modulus of a key pair whose private half the test holds, so it can read
    // what the encoder encrypts.
    Settings::Overlay({{"packets", {{"rsaModulus", key.Modulus()}}}});
    const std::string frame = Encode(JsonPacket(R"({"cmd":"bind_user","params":{"bind_flag":3}})"));

    // This frame is still masked with the old seed and without a key, since the server learns the
    // new ones from it. The switch applies to what follows.
    const std::string text = wire.Mask(frame.substr(4));
    ASSERT_THAT(text, MatchesRegex(R"(\{"cmd":"bind_user","params":\{"bind_flag":3,"encrypt_data":"[0-7][0-9a-f]*",)"
                                   R"("encrypt_key":3,"encrypt_token":"[0-7][0-9a-f]*"\}\})"));
    const Json params = ParseJson(text)["params"];
    // encrypt_data carries the new seed as a decimal number.
    EXPECT_EQ(key.Decrypt(JsonText(params["encrypt_data"])), std::to_string(FishPacketXOHelper::Seed()));
    EXPECT_GE(FishPacketXOHelper::Seed(), 65'534u);
    ASSERT_TRUE(Aes::SendKey());
    EXPECT_EQ(AsText(*Aes::SendKey()), GameWire::KeyOf(key.Decrypt(JsonText(params["encrypt_token"]))));
    // Compares the pointers: both directions use the same key object.
    EXPECT_EQ(Aes::SendKey(), Aes::RecvKey());

    // Applying the private key to 7b, which is 123, makes a signature for "123". The verification
    // takes it in hex, hence the conversion.
    const std::string signature = Aes::DecimalStringToHexString(key.Decrypt("7b"));
    EXPECT_TRUE(Aes::VerifySignature("123", signature));
    EXPECT_FALSE(Aes::VerifySignature("124", signature));
}

TEST_F(Codec, OnlyABindUserThatGoesOutSwitches) {
    // None of these asks for a switch: a flag of 0, no flag, another command and no command. Their
    // text must go out unchanged.
    for (const std::string text :
         {R"({"cmd":"bind_user","params":{"bind_flag":0}})", R"({"cmd":"bind_user","params":{}})",
          R"({"cmd":"other","params":{"bind_flag":3}})", R"({"params":{"bind_flag":3}})"}) {
        EXPECT_EQ(Unscrambled(Encode(JsonPacket(text))).substr(4), text);
    }
    // A bind_user with missing or misshapen params throws instead of being sent as it is.
    for (const char* bad : {R"({"cmd":"bind_user"})", R"({"cmd":"bind_user","params":[]})",
                            R"({"cmd":"bind_user","params":{"bind_flag":"3"}})",
                            R"({"cmd":"bind_user","params":{"bind_flag":3,"encrypt_token":""}})"}) {
        EXPECT_THROW(Encode(JsonPacket(bad)), Error) << bad;
    }
    // The encrypted fields make the frame longer than 100 bytes, so it is dropped. Had the seed or
    // key been switched before that check, the server could not read the next frame.
    Restart(100);
    EXPECT_EQ(Encode(JsonPacket(R"({"cmd":"bind_user","params":{"bind_flag":3}})")), "");
    EXPECT_EQ(Unscrambled(Encode(JsonPacket("{}"))), "0002{}");
    EXPECT_EQ(FishPacketXOHelper::Seed(), 0x1234u);
    EXPECT_FALSE(Aes::SendKey());
}

TEST_F(Codec, HeartbeatsShareOneObject) {
    // Eight zeros are two headers of length 0, and each stands for a heartbeat without a body.
    const auto messages = Decode("00000000" + wire.Frame("{}"));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(WriteJson(*messages[0]), R"({"cmd":"heart_beat"})");
    EXPECT_EQ(messages[0], messages[1]);

    ring.Write(AsBytes("0000"));
    // The single allocation is the packet. The message in it is shared, so frequent heartbeats do
    // not build JSON anew.
    EXPECT_EQ(Support::CountAllocations([&] { decoder.OnProcess(ring); }), 1u);
}

TEST_F(Codec, ReadsHeadersLenientlyUpToTheLimit) {
    // Digits go beyond f, so z counts 35, while a blank or a question mark counts 0: "1 ?1" is
    // 4096 + 1. The number is cut to 16 bits, so g001 loses its 65,536 and leaves 1.
    const std::pair<const char*, int> cases[] = {
        {"00FF", 255}, {"00ff", 255}, {"000z", 35}, {"1 ?1", 4097}, {"g001", 1}};
    for (const auto& [digits, number] : cases) {
        EXPECT_EQ(FishPacketDecodeHelper::DecodeHeaderNumber(AsBytes(digits)), number) << digits;
    }
    // Filler behind the compressed data is ignored, and a body of exactly 1024 bytes is accepted.
    // The header 0401 announces 1025 and closes the connection.
    std::string padded = GameWire::Deflate("{}");
    padded.resize(Limit, '!');
    EXPECT_THAT(Decode(wire.RawFrame(padded) + "0401"), SizeIs(1));

    // Three bytes are too few for a header.
    ring.Write(AsBytes("000"));
    EXPECT_FALSE(decoder.OnProcess(ring));
    EXPECT_THAT(errors, ElementsAre("close: The decode network packet body size is larger than 1024 !",
                                    "close: The receive size is not right !"));
}

TEST_F(Codec, ReadsBinaryMessagesOnlyWithinTheirLength) {
    for (const auto& [hex, json] : binaryMessages) {
        const std::string bytes = Unhex(hex);
        // The shortened message of the round before ended in an exception, so both codecs are set
        // up afresh.
        Restart();
        EXPECT_EQ(WriteJson(*Decode(wire.Frame(bytes)).at(0)), json);
        EXPECT_THROW(Decode(wire.Frame(bytes.substr(0, bytes.size() - 1))), OutOfRangeError) << hex;
    }
    Restart();
    // An unknown kind still yields a packet, but one without a message.
    EXPECT_THAT(Decode(wire.Frame("$fs\x12")), ElementsAre(nullptr));
    // Surplus bytes behind the last field are ignored. The message is longer than the limit, but
    // it shrinks when compressed, and the limit applies to the body on the wire.
    EXPECT_THAT(Decode(wire.Frame("$fs\x06" + std::string(2 * Limit, 1))), ElementsAre(NotNull()));
    EXPECT_THROW(Decode(wire.Frame("$fs")), OutOfRangeError);
}

TEST_F(Codec, RepairsBadUtf8) {
    // FF cannot occur in UTF-8 and becomes the replacement character, while the valid character
    // beside it is kept.
    EXPECT_EQ(Decode(wire.Frame("{\"name\":\"鱼\xFF!\"}")).at(0)->at("name"), "鱼\uFFFD!");
}

TEST_F(Codec, SurvivesMutatedStreams) {
    std::vector<std::string> messages{R"({"cmd":"table","seats":[{"name":"鱼","gold":1e3},null,[true]]})"};
    for (const auto& message : binaryMessages) {
        messages.push_back(Unhex(message.bytes));
    }
    // The fixed seed makes every run go through the same damage, so a failure can be repeated.
    std::mt19937 random(6);
    int delivered = 0, refused = 0;
    for (int round = 0; round < 6000; ++round) {
        // Damage goes in under each layer in turn, or zlib's checksum would shield the readers behind it.
        const auto damage = [&](int layer, std::string bytes) {
            if (round % 3 != layer) return bytes;
            bytes[random() % bytes.size()] = static_cast<char>(random());
            // One damaged text in four is also cut off at a random place, possibly down to
            // nothing.
            return random() % 4 == 0 ? bytes.substr(0, random() % bytes.size()) : bytes;
        };
        const std::string message = damage(0, messages[random() % messages.size()]);
        const std::string frame = damage(2, wire.RawFrame(damage(1, GameWire::Deflate(message))));
        Restart();
        try {
            // A sound frame follows the damaged one, so a round can deliver up to two messages. A
            // round that throws adds nothing, even if its first message was read.
            delivered += Decode(frame + wire.Frame("{}")).size();
        } catch (const Error&) {
            ++refused;
        }
    }
    // The two bounds make sure that the damage neither stops everything nor goes unnoticed.
    EXPECT_GT(delivered, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(KeyExchangeNumbers, ConvertBetweenHexAndDecimal) {
    // The last number is 2^68, too large for 64-bit arithmetic. These pairs convert both ways; the
    // lenient inputs below go one way.
    const std::pair<const char*, const char*> cases[] = {
        {"ff", "255"}, {"0", "0"}, {"a00", "2560"}, {"100000000000000000", "295147905179352825856"}};
    for (const auto& [hex, decimal] : cases) {
        EXPECT_EQ(Aes::HexToDecimalString(hex), decimal);
        EXPECT_EQ(Aes::DecimalStringToHexString(decimal), hex);
    }
    // A character that is no hex digit counts as 0, so this reads as F0, which is 240.
    EXPECT_EQ(Aes::HexToDecimalString("00F?"), "240");
    EXPECT_EQ(Aes::HexToDecimalString(""), "0");
    EXPECT_EQ(Aes::ToHexString(Bytes{1, 0x0A, 0xFF, 2}, 1, 2), "0aff");
}

TEST(KeyExchangeNumbers, EncryptToHexThatReadsAsPositive) {
    const std::string modulus = Aes::HexToDecimalString(std::string(254, 'f') + "97");  // 2^1024 - 105
    Settings::Overlay({{"packets", {{"rsaModulus", modulus}}}});
    EXPECT_THAT(Aes::EncryptBigInteger(2), MatchesRegex("68d0dbc4[0-9a-f]{92}7fdea402"));
    // A first digit above 7 would read as a negative number, so a 0 goes in front: 257 digits for
    // a modulus of 256. The result above begins with 6 and needs none.
    EXPECT_THAT(Aes::EncryptHexNumber("FF"), MatchesRegex("0eb33fd31[0-9a-f]{240}38c619a7"));
}

TEST(KeyExchangeNumbers, TokenPiecesHaveEveryAllowedLength) {
    std::set<size_t> lengths;
    // The length is random, and 500 pieces are enough for each of the eight lengths to turn up in
    // practice.
    for (int i = 0; i < 500; ++i) {
        const std::string piece = Aes::CreateUUID();
        // A piece must not begin with 0, which would be lost once the hex text is treated as a
        // number.
        ASSERT_THAT(piece, MatchesRegex("[1-9a-e][0-9a-f]+"));
        lengths.insert(piece.size());
    }
    EXPECT_THAT(lengths, ElementsAre(24, 25, 26, 27, 28, 29, 30, 31));
}

TEST(RingBuffer, WrapsAroundAndKeepsToItsBounds) {
    RingBuffer ring(4);
    ring.Write(Bytes{1, 2, 3});
    EXPECT_EQ(ring.ReadByte(), 1);
    EXPECT_EQ(ring.ReadByte(), 2);
    // Two bytes have been read, so these run over the end of the buffer into the freed room at its
    // start. With the 6 behind them the buffer is full, and one more byte throws instead of
    // overwriting the unread 3.
    ring.Write(Bytes{4, 5});
    ring.WriteByte(6);
    EXPECT_THROW(ring.WriteByte(7), OutOfRangeError);
    Bytes bytes(4);
    ring.Read(bytes);
    EXPECT_THAT(bytes, ElementsAre(3, 4, 5, 6));
    EXPECT_THROW(ring.ReadByte(), OutOfRangeError);
}

}  // namespace
