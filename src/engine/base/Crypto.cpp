/*
 * Wraps OpenSSL's digests, DES, random generator and Base64 in functions over bytes and text. A
 * `Hasher` is fed by any number of `Add` calls and closed by one `Finish`; `Md5` and `Sha256` run
 * that sequence over a single piece. `Check` turns a failed call into an `Error`.
 */
#include "engine/base/Crypto.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"

namespace Engine::Crypto {
namespace {

void Check(bool succeeded) {
    if (succeeded) return;
    char reason[256];
    // Takes the oldest entry off this thread's error queue; text too long for the buffer is cut.
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw Error(fmt::format("OpenSSL failed: {}", reason));
}

Bytes Digest(Hasher::Algorithm algorithm, ByteView data) {
    Hasher hasher(algorithm);
    hasher.Add(data);
    return hasher.Finish();
}

}  // namespace

Hasher::Hasher(Algorithm algorithm) : _context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    // Anything but `Md5` becomes SHA-256, so a new algorithm needs its own case here.
    const EVP_MD* digest = algorithm == Algorithm::Md5 ? EVP_md5() : EVP_sha256();
    Check(_context && EVP_DigestInit_ex(_context.get(), digest, nullptr) == 1);
}

void Hasher::Add(ByteView data) {
    Check(EVP_DigestUpdate(_context.get(), data.data(), data.size()) == 1);
}

Bytes Hasher::Finish() {
    Bytes digest(EVP_MD_CTX_get_size(_context.get()));
    // This closes the context: nothing may be added afterwards.
    Check(EVP_DigestFinal_ex(_context.get(), digest.data(), nullptr) == 1);
    return digest;
}

Bytes Md5(ByteView data) {
    return Digest(Hasher::Algorithm::Md5, data);
}

Bytes Sha256(ByteView data) {
    return Digest(Hasher::Algorithm::Sha256, data);
}

Bytes EncryptDesEcb(ByteView blocks, ByteView key) {
    if (key.size() != 8 || blocks.size() % 8 != 0) throw ArgumentError("DES takes an 8-byte key and 8-byte blocks");

    // OpenSSL 3 offers no single DES by default; triple DES with one key three times is the same cipher.
    std::array<uint8_t, 24> tripled;
    for (size_t i = 0; i < tripled.size(); ++i) {
        // Triple DES encrypts, decrypts and encrypts again; with equal keys the first two steps
        // cancel out.
        tripled[i] = key[i % 8];
    }
    const CHandle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    Check(context && EVP_EncryptInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, tripled.data(), nullptr) == 1);
    // Without padding, whole blocks all come out of the update, so the output is as long as the
    // input and needs no final step.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);

    Bytes cipher(blocks.size());
    int length = 0;
    Check(EVP_EncryptUpdate(context.get(), cipher.data(), &length, blocks.data(), static_cast<int>(blocks.size())) ==
          1);
    return cipher;
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    Check(RAND_bytes(bytes.data(), static_cast<int>(count)) == 1);
    return bytes;
}

std::string NewGuid() {
    Bytes bytes = RandomBytes(16);
    bytes[6] = 0x40 | (bytes[6] & 0x0F);  // Version 4: random.
    // Sets the top two bits to 10, the standard variant, so the fourth group starts with 8, 9, a
    // or b.
    bytes[8] = 0x80 | (bytes[8] & 0x3F);
    std::string guid = ToHex(bytes);
    // Each position counts the dashes already inserted, so the order must stay ascending.
    for (const size_t dash : {8, 13, 18, 23}) {
        guid.insert(dash, "-");
    }
    return guid;
}

std::string ToBase64(ByteView data) {
    // Every three bytes begun give four characters, and OpenSSL adds a closing zero: 4 bytes need
    // 2 * 4 + 1 = 9, of which the resize keeps 8.
    Bytes text((data.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size())));
    return std::string(AsText(text));
}

std::string ToHex(ByteView data) {
    return fmt::format("{:02x}", fmt::join(data, ""));
}

}  // namespace Engine::Crypto
