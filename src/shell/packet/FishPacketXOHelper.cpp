/*
 * XORs packet bodies with a byte stream drawn from a small linear generator. The generator's
 * constants are copied from the settings whenever those announce a change, while the seed and keys
 * come from `FishPacketSession`. Encoding applies the send key and then the stream; decoding takes
 * the same layers off in reverse order.
 */
#include "shell/packet/FishPacketXOHelper.h"

#include "engine/base/Settings.h"
#include "shell/packet/FishPacketAESHelper.h"
#include "shell/packet/FishPacketFormat.h"

using namespace Engine;

namespace Fish {

namespace {

constexpr uint32_t DrawMask = 0x7FFF;

struct Generator {
    uint32_t multiplier = 0;
    uint32_t increment = 0;
    uint32_t shift = 0;
    // Any number modulo 1 is 0, so until the settings are read the scrambler changes no byte.
    uint32_t byteModulus = 1;

    // Unsigned overflow wraps, which is part of the sequence. With multiplier 5, increment 3 and
    // shift 0, state 2 gives 13.
    uint32_t Next(uint32_t state) const { return ((state * multiplier + increment) >> shift) & DrawMask; }
};

/// Copied out of the settings, where a look-up would cost more than scrambling a body.
constinit Generator configured;

void ReadSettings() {
    const auto number = Settings::Number<uint32_t>;
    configured = {number("packets.multiplier"), number("packets.increment"), number("packets.shift"),
                  number("packets.byteModulus")};
}

// Exists for its initialiser, which registers `ReadSettings` during static initialisation.
const bool followsTheSettings = (Settings::Changed().Add(ReadSettings), true);

SettingRule WholeNumberRule(std::string key, int64_t least, int64_t most) {
    return {std::move(key), fmt::format("be a whole number from {} to {}", least, most), [=](const Json& value) {
                return value.is_number_integer() && HoldsNumber<int64_t>(value) && value.get<int64_t>() >= least &&
                       value.get<int64_t>() <= most;
            }};
}

// A shift of 17 still leaves the 15 bits that `DrawMask` keeps of 32. A modulus from 1 to 256
// rules out division by zero and keeps the remainder within a byte.
const SettingRule rules[] = {
    WholeNumberRule("packets.multiplier", 0, UINT32_MAX),
    WholeNumberRule("packets.increment", 0, UINT32_MAX),
    WholeNumberRule("packets.shift", 0, 17),
    WholeNumberRule("packets.byteModulus", 1, 256),
};

void Scramble(std::span<uint8_t> buffer, int index, int length, uint32_t seed) {
    if (length <= 0) return;
    const Generator generator = configured;  // A local one stays in registers while bytes are written.
    // The length is part of the start state: seed 10 and length 32 start at 42. A body must
    // therefore be unscrambled in one piece of the same length, not in parts.
    uint32_t state = seed + length;
    for (uint8_t& byte : FishPacketFormat::Slice(buffer, index, length)) {
        state = generator.Next(state);
        byte ^= state % generator.byteModulus;
    }
}

}  // namespace

uint32_t FishPacketXOHelper::Seed() {
    return FishPacketSession::Current().Seed;
}

void FishPacketXOHelper::SetSeed(uint32_t seed) {
    FishPacketSession::Change([=](FishPacketSession& session) { session.Seed = seed; });
}

void FishPacketXOHelper::XorEncodeing(std::span<uint8_t> buffer, int index, int length) {
    // The copy shares ownership of the key, so the key outlives a change made by another thread
    // meanwhile.
    const auto session = FishPacketSession::Current();
    if (session.SendKey) FishPacketAESHelper::XorCoding(buffer, index, length, *session.SendKey);
    Scramble(buffer, index, length, session.Seed);
}

void FishPacketXOHelper::XorDecodeing(std::span<uint8_t> buffer, int index, int length) {
    const auto session = FishPacketSession::Current();
    Scramble(buffer, index, length, session.Seed);
    if (session.RecvKey) FishPacketAESHelper::XorCoding(buffer, index, length, *session.RecvKey);
}

void FishPacketXOHelper::XorCodeing(std::span<uint8_t> buffer, int index, int length) {
    Scramble(buffer, index, length, Seed());
}

uint32_t FishPacketXOHelper::QvRand(uint32_t randSeed) {
    return configured.Next(randSeed);
}

}  // namespace Fish
