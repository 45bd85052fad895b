#pragma once

#include <cstdint>
#include <span>

namespace Fish {

/// The scrambler that every packet body passes through. Its constants are the `packets` settings, and must be the
/// server's. A length of 0 or less does nothing; a range outside the buffer is an `OutOfRangeError`. Any thread.
class FishPacketXOHelper {
public:
    /// The server's from the start of a connection, the client's own after the key exchange.
    static uint32_t Seed();
    static void SetSeed(uint32_t seed);

    /// For a body going up: the session's send key, if there is one, then the scrambler.
    static void XorEncodeing(std::span<uint8_t> buffer, int index, int length);

    /// For a body coming down: the scrambler, then the session's receive key, if there is one.
    static void XorDecodeing(std::span<uint8_t> buffer, int index, int length);

    /// The scrambler alone, which undoes itself.
    static void XorCodeing(std::span<uint8_t> buffer, int index, int length);

    /// One step of the generator: a 15-bit draw, which is also its next state.
    static uint32_t QvRand(uint32_t randSeed);
};

}  // namespace Fish
