/*
 * Signs texts with Ed25519 through OpenSSL and checks such signatures. `Sign` puts the signature
 * before the text as a line of hex digits; `Verify` and `Strip` both split at the first newline.
 * Each call parses its PEM key anew, so calls share no state here.
 */
#include "engine/assets/Signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "engine/base/CHandle.h"
#include "engine/base/Crypto.h"
#include "engine/base/Errors.h"

namespace Engine::Signature {
namespace {

using Key = CHandle<EVP_PKEY, EVP_PKEY_free>;
using Context = CHandle<EVP_MD_CTX, EVP_MD_CTX_free>;
using Raw = std::array<uint8_t, 64>;

// Answers null both for text that does not parse and for a key of another kind, such as RSA.
// OpenSSL queues errors per thread, so they are cleared lest a later call on this thread finds
// them.
Key ReadKey(std::string_view pem, decltype(PEM_read_bio_PUBKEY) read) {
    const CHandle<BIO, BIO_free> input(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Key key(input ? read(input.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    return key && EVP_PKEY_is_a(key.get(), "ED25519") ? std::move(key) : nullptr;
}

}  // namespace

std::string Sign(std::string_view text, std::string_view privateKey) {
    const Key key = ReadKey(privateKey, PEM_read_bio_PrivateKey);
    const Context context(EVP_MD_CTX_new());
    Raw signature;
    size_t length = signature.size();
    // No digest is named because Ed25519 hashes the message itself, and OpenSSL refuses one here.
    if (!key || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, AsBytes(text).data(), text.size()) != 1) {
        throw FormatError("The key is no private Ed25519 key: make one with \"openssl genpkey -algorithm ed25519\"");
    }
    return Crypto::ToHex(signature) + "\n" + std::string(text);
}

bool Verify(std::string_view signedText, std::string_view publicKey) {
    const Key key = ReadKey(publicKey, PEM_read_bio_PUBKEY);
    if (!key) throw FormatError("The key is no public Ed25519 key");

    const std::string digits(signedText.substr(0, signedText.find('\n')));
    const ByteView text = AsBytes(Strip(signedText));
    const Context context(EVP_MD_CTX_new());
    Raw signature;
    size_t length = 0;
    // Digits that are not hex, or that make more than 64 bytes, fail the first step. Fewer bytes
    // pass it, but then the check fails on `length`.
    const bool holds = OPENSSL_hexstr2buf_ex(signature.data(), signature.size(), &length, digits.c_str(), 0) == 1 &&
                       EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                       EVP_DigestVerify(context.get(), signature.data(), length, text.data(), text.size()) == 1;
    ERR_clear_error();
    return holds;
}

std::string_view Strip(std::string_view signedText) {
    // Without a newline, `npos + 1` wraps to 0 and the whole text is returned.
    return signedText.substr(signedText.find('\n') + 1);
}

bool IsPublicKey(std::string_view publicKey) {
    return ReadKey(publicKey, PEM_read_bio_PUBKEY) != nullptr;
}

}  // namespace Engine::Signature
