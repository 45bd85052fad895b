#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

/// The text encodings of request signing and of the key exchange, which the servers compute alike. Any thread.
class UtilityEncode {
public:
    /// 32 upper-case hexadecimal digits.
    static std::string GetMd5(std::string_view source);

    /// Pads the text with 1 to 8 "0" characters and enciphers it under the first 8 characters of `key`.
    /// A shorter key, or a character above U+00FF among them, is an `ArgumentError`.
    static Engine::Bytes EncryptDesEcb(std::string_view sourceStr, std::string_view key);

    /// Base64 of the text enciphered between a prefix and a suffix: these and the key are the `signing` settings.
    static std::string DesNicaiAndBase64(std::string_view source);
};
