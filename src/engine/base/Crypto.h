#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

struct evp_md_ctx_st;

/// Digests, ciphers and encodings, over OpenSSL. Any thread.
namespace Engine::Crypto {

/// A digest of data that arrives in pieces.
class Hasher {
public:
    enum class Algorithm { Md5, Sha256 };

    explicit Hasher(Algorithm algorithm);

    void Add(ByteView data);
    Bytes Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> _context;
};

Bytes Md5(ByteView data);
Bytes Sha256(ByteView data);

/// Single DES in ECB mode without padding: `blocks` is a whole number of 8-byte blocks, and `key` is 8 bytes.
Bytes EncryptDesEcb(ByteView blocks, ByteView key);

/// Bytes from the secure random generator.
Bytes RandomBytes(size_t count);

/// A random GUID: lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

/// Standard Base64, with padding.
std::string ToBase64(ByteView data);

/// Two lower-case digits a byte.
std::string ToHex(ByteView data);

}  // namespace Engine::Crypto
