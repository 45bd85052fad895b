#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct evp_pkey_st;

/// The server's side of the wire format. It calls nothing of the client's codec, so that each checks the other; only
/// the `packets` and `signing` settings are shared.
struct GameWire {
    uint32_t Seed = 0;
    std::string Key;  ///< Empty until the key exchange.

    /// Scrambles a body, or unscrambles it.
    std::string Mask(std::string body) const;

    /// A message as it goes down: compressed, scrambled, and with its header.
    std::string Frame(std::string_view message) const;

    /// The same for a body that is taken as already compressed.
    std::string RawFrame(std::string body) const;

    static std::string Deflate(std::string_view message);

    /// The session key that belongs to a client's token, given in decimal.
    static std::string KeyOf(const std::string& token);
};

/// A 1024-bit RSA key for development. It is made anew for each server and never leaves memory. Any thread.
class GameKey {
public:
    GameKey();

    /// In decimal.
    std::string Modulus() const;

    /// The private operation, without padding: from hexadecimal digits to decimal ones.
    std::string Decrypt(const std::string& hex) const;

private:
    std::shared_ptr<evp_pkey_st> _key;
};
