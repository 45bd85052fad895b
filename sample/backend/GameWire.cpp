/*
 * Frames and scrambles the server's messages and handles the keys behind them. A message is
 * compressed, masked and put behind its length; one from a client only goes through `Mask`.
 * Masking keeps no state between messages, so both sides need just the same seed, key and
 * settings. `GameKey` decrypts what clients encrypt with its modulus, from which the session takes
 * its new seed and key.
 */
#include "GameWire.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <utf8.h>
#include <zlib.h>

#include "engine/base/CHandle.h"
#include "engine/base/Crypto.h"
#include "engine/base/Settings.h"

using namespace Engine;

namespace {

using Number = CHandle<BIGNUM, BN_clear_free>;

uint32_t Constant(const std::string& name) {
    return Settings::Number<uint32_t>("packets." + name);
}

Number PartOf(const EVP_PKEY& key, const char* name) {
    // Starts as null so that OpenSSL allocates the number, which the returned handle then owns and
    // wipes when freed.
    BIGNUM* part = nullptr;
    if (!EVP_PKEY_get_bn_param(&key, name, &part)) throw Error("The development key cannot be read");
    return Number(part);
}

std::string Decimal(const Number& number) {
    const std::shared_ptr<char> digits(BN_bn2dec(number.get()), [](char* text) { OPENSSL_free(text); });
    return digits.get();
}

}  // namespace

std::string GameWire::Mask(std::string body) const {
    const uint32_t multiplier = Constant("multiplier"), increment = Constant("increment");
    const uint32_t shift = Constant("shift"), byteModulus = Constant("byteModulus");
    // The body's length is part of the start: seed 1000 and 20 bytes give 1020. A body must
    // therefore be masked whole, not in pieces. Masking it again with the same seed and key
    // restores it.
    uint32_t draw = Seed + static_cast<uint32_t>(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        // The product may overflow; the wrap at 32 bits is part of the sequence, so the type must
        // stay unsigned and 32 bits wide.
        draw = ((draw * multiplier + increment) >> shift) % 32768;
        body[i] ^= static_cast<char>(draw % byteModulus);
        if (!Key.empty()) body[i] ^= Key[i % Key.size()];
    }
    return body;
}

std::string GameWire::Frame(std::string_view message) const {
    return RawFrame(Deflate(message));
}

std::string GameWire::RawFrame(std::string body) const {
    // The header has four hexadecimal digits, so 65,535 bytes is the limit. A body of 420 bytes
    // gets "01A4", which is not masked.
    if (body.size() > 0xFFFF) throw ArgumentError("A message is too long for a frame");
    const std::string header = fmt::format("{:04X}", body.size());
    return header + Mask(std::move(body));
}

std::string GameWire::Deflate(std::string_view message) {
    uLongf size = compressBound(message.size());
    Bytes stream(size);
    if (compress(stream.data(), &size, AsBytes(message).data(), message.size()) != Z_OK) throw Error("zlib failed");
    return std::string(AsText(stream).substr(0, size));
}

std::string GameWire::KeyOf(const std::string& token) {
    std::string plain = Settings::Text("signing.prefix") + token + Settings::Text("signing.suffix");
    // Fills up with the character '0' to the next multiple of 8 and adds at least one: 13
    // characters become 16, and 16 become 24.
    plain.resize(plain.size() / 8 * 8 + 8, '0');
    // Takes one byte from each of the first eight characters, not from their UTF-8 bytes, so the
    // setting needs at least eight characters.
    const std::u32string desKey = utf8::utf8to32(Settings::Text("signing.desKey"));
    return Crypto::ToBase64(Crypto::EncryptDesEcb(AsBytes(plain), Bytes(desKey.begin(), desKey.begin() + 8)));
}

GameKey::GameKey() : _key(EVP_RSA_gen(1024), EVP_PKEY_free) {
    if (!_key) throw Error("The development key cannot be made");
}

std::string GameKey::Modulus() const {
    return Decimal(PartOf(*_key, OSSL_PKEY_PARAM_RSA_N));
}

std::string GameKey::Decrypt(const std::string& hex) const {
    BIGNUM* parsed = nullptr;
    const size_t digits = BN_hex2bn(&parsed, hex.c_str());
    const Number cipher(parsed), plain(BN_new());
    // The parser stops at the first character that is not a digit and returns how many it took, so
    // a shorter count reveals the rest. An empty text yields no number at all.
    if (!cipher || digits != hex.size()) throw FormatError("An encrypted value is not hexadecimal");
    // A first digit of 8 or more sets the top bit, which marks a negative number in signed form.
    // "8f" is refused, while "008f" passes.
    if (hex[0] >= '8' || hex[0] == '-') throw FormatError("An encrypted value is negative");

    const CHandle<BN_CTX, BN_CTX_free> context(BN_CTX_new());
    if (!BN_mod_exp(plain.get(), cipher.get(), PartOf(*_key, OSSL_PKEY_PARAM_RSA_D).get(),
                    PartOf(*_key, OSSL_PKEY_PARAM_RSA_N).get(), context.get())) {
        throw Error("A value cannot be decrypted");
    }
    return Decimal(plain);
}
