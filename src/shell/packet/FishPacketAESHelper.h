#pragma once

#include <string>
#include <vector>

#include "engine/base/BigInteger.h"
#include "shell/packet/FishPacketSession.h"

namespace Fish {

/// The arithmetic of the key exchange, and the session-key XOR. Despite the name, no AES is involved. Any thread.
class FishPacketAESHelper {
public:
    static constexpr std::string_view HEX_CHARS = "0123456789abcdef";
    static constexpr int PublicExponent = 65537;

    /// The number by which the server knows its key.
    static constexpr int AESKeyID = 3;

    /// Of the server's public key: the setting `packets.rsaModulus`.
    static Engine::BigInteger Modulus();

    /// Null until the first key exchange, then one and the same. `FishPacketSession` changes them.
    static FishPacketSession::Key SendKey();
    static FishPacketSession::Key RecvKey();

    /// XORs those bytes with `key`, repeated from its start. A length of 0 or less does nothing.
    static void XorCoding(std::span<uint8_t> buffer, int offset, int length, Engine::ByteView key);

    /// The number under the public key, in hexadecimal with a "0" before a leading digit of 8 or more, which the server
    /// would take for a sign. There is only one public key, so `key` has no effect, here and below.
    static std::string EncryptBigInteger(const Engine::BigInteger& bignum, int key = AESKeyID);
    static std::string EncryptHexNumber(std::string_view hexNum, int key = AESKeyID);

    /// Whether `hexSig` is the server's signature of the decimal number `decData`.
    static bool VerifySignature(std::string_view decData, std::string_view hexSig, int key = AESKeyID);

    /// In these two, a character that is no hexadecimal digit counts as 0.
    static Engine::BigInteger ParseHexNumber(std::string_view hexNum);
    static std::string HexToDecimalString(std::string_view hexNumber);

    static std::string DecimalStringToHexString(std::string_view decimalString);

    /// `digits` are decimal, least significant first.
    static void MultiplyBy16AndAdd(std::vector<int>& digits, int addValue);

    /// Two lower-case digits a byte.
    static std::string ToHexString(Engine::ByteView data, int offset, int length);
    static std::string ToHexString(Engine::ByteView data);

    /// Half a session token: 24 to 31 secret hexadecimal digits, of which the first is neither "0" nor "f".
    static std::string CreateUUID();

    /// A secret scrambler seed, above almost all that a server can send.
    static int32_t CreateSeed();
};

}  // namespace Fish
