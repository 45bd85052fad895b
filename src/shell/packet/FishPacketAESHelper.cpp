/*
 * Does the public-key arithmetic of the key exchange, draws its random secrets and applies the
 * session key to bytes. Numbers arrive as hexadecimal text, pass through HexToDecimalString into a
 * BigInteger, and are raised to the public exponent under the modulus from the settings.
 * Encryption and signature checks share that one operation. The session keys are read from
 * FishPacketSession, so this code keeps no state of its own.
 */
#include "shell/packet/FishPacketAESHelper.h"

#include <cstring>
#include <random>

#include "engine/base/Crypto.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "shell/packet/FishPacketFormat.h"

using namespace Engine;

namespace Fish {

namespace {

const SettingRule modulusRule("packets.rsaModulus", "be the decimal digits of a modulus of at least 1024 bits",
                              [](const Json& modulus) {
                                  const std::string digits = JsonText(modulus);
                                  // The smallest number of 1024 bits, 2^1023, is about 8.99 ×
                                  // 10^307 and has 308 digits. A leading zero would pad that
                                  // count, so it is refused.
                                  return digits.size() >= 308 && digits[0] != '0' &&
                                         digits.find_first_not_of("0123456789") == digits.npos;
                              });

/// The secure random generator, in the shape that the standard distributions take.
struct SecureBits {
    using result_type = uint32_t;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }

    result_type operator()() const {
        result_type bits = 0;
        // The temporary from RandomBytes lives until the end of this statement, so its data is
        // still there during the copy.
        std::memcpy(&bits, Crypto::RandomBytes(sizeof bits).data(), sizeof bits);
        return bits;
    }
};

/// From `min` up to, and without, `max`.
int32_t SecureRange(int32_t min, int32_t max) {
    SecureBits bits;
    // The distribution includes both of its ends, hence max - 1.
    return std::uniform_int_distribution(min, max - 1)(bits);
}

BigInteger ApplyPublicKey(const BigInteger& number) {
    return number.ModPow(FishPacketAESHelper::PublicExponent, FishPacketAESHelper::Modulus());
}

}  // namespace

BigInteger FishPacketAESHelper::Modulus() {
    return BigInteger::Parse(Settings::Text("packets.rsaModulus"));
}

FishPacketSession::Key FishPacketAESHelper::SendKey() {
    return FishPacketSession::Current().SendKey;
}

FishPacketSession::Key FishPacketAESHelper::RecvKey() {
    return FishPacketSession::Current().RecvKey;
}

void FishPacketAESHelper::XorCoding(std::span<uint8_t> buffer, int offset, int length, ByteView key) {
    // This test precedes the key check, so an empty range passes even with an empty key.
    if (length <= 0) return;
    if (key.empty()) throw ArgumentError("A session key must not be empty");
    size_t next = 0;
    for (uint8_t& byte : FishPacketFormat::Slice(buffer, offset, length)) {
        // Every call starts again at key[0]: with a key of 3 bytes, 5 bytes meet keys 0, 1, 2, 0,
        // 1. The same call a second time restores the bytes.
        byte ^= key[next];
        if (++next == key.size()) next = 0;
    }
}

std::string FishPacketAESHelper::EncryptBigInteger(const BigInteger& bignum, int) {
    const std::string digits = ApplyPublicKey(bignum).ToHex();
    // In ASCII the letters sort after the digits, so this one comparison covers 8, 9 and a to f:
    // "9f" becomes "09f", while "7f" stays.
    return digits[0] >= '8' ? '0' + digits : digits;
}

std::string FishPacketAESHelper::EncryptHexNumber(std::string_view hexNum, int key) {
    return EncryptBigInteger(ParseHexNumber(hexNum), key);
}

bool FishPacketAESHelper::VerifySignature(std::string_view decData, std::string_view hexSig, int) {
    return ApplyPublicKey(ParseHexNumber(hexSig)).ToDecimal() == decData;
}

BigInteger FishPacketAESHelper::ParseHexNumber(std::string_view hexNum) {
    return BigInteger::Parse(HexToDecimalString(hexNum));
}

std::string FishPacketAESHelper::HexToDecimalString(std::string_view hexNumber) {
    // The single 0 makes empty input come out as "0". Leading zeros add no digits, so "0f" gives
    // "15".
    std::vector<int> digits{0};
    for (const char character : ToLower(hexNumber)) {
        const size_t value = HEX_CHARS.find(character);
        MultiplyBy16AndAdd(digits, value == HEX_CHARS.npos ? 0 : static_cast<int>(value));
    }
    return fmt::format("{}", fmt::join(digits.rbegin(), digits.rend(), ""));
}

std::string FishPacketAESHelper::DecimalStringToHexString(std::string_view decimalString) {
    return decimalString.empty() ? "0" : BigInteger::Parse(decimalString).ToHex();
}

void FishPacketAESHelper::MultiplyBy16AndAdd(std::vector<int>& digits, int addValue) {
    int carry = addValue;
    for (int& digit : digits) {
        // To append "f" to 15, held as {5, 1}: 5 * 16 + 15 = 95 leaves 5 and carries 9, then 1 *
        // 16 + 9 = 25 leaves 5 and carries 2. The loop below appends that 2, which gives 255.
        carry += digit * 16;
        digit = carry % 10;
        carry /= 10;
    }
    for (; carry > 0; carry /= 10) {
        digits.push_back(carry % 10);
    }
}

std::string FishPacketAESHelper::ToHexString(ByteView data, int offset, int length) {
    return ToHexString(FishPacketFormat::Slice(data, offset, length));
}

std::string FishPacketAESHelper::ToHexString(ByteView data) {
    return Crypto::ToHex(data);
}

std::string FishPacketAESHelper::CreateUUID() {
    std::string guid = Crypto::NewGuid();
    std::erase(guid, '-');
    // The upper ends are exclusive: the first digit is "1" to "e", and 23 to 30 digits follow from
    // the 32 of the GUID. A leading zero would vanish once the token is treated as a number.
    return HEX_CHARS[SecureRange(1, 15)] + guid.substr(0, SecureRange(23, 31));
}

int32_t FishPacketAESHelper::CreateSeed() {
    return SecureRange(65'534, 2'147'418'112);
}

}  // namespace Fish
