#include "shell/core/UtilityEncode.h"

#include <utf8.h>

#include "engine/base/Crypto.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"

using namespace Engine;

namespace {

constexpr size_t BlockSize = 8;

/// The first characters of a key, a byte each; nothing when they are too few or do not fit.
std::optional<Bytes> KeyBytes(std::string_view key) {
    const std::u32string characters = utf8::utf8to32(RepairUtf8(key)).substr(0, BlockSize);
    if (characters.size() < BlockSize || std::ranges::max(characters) > 0xFF) return std::nullopt;
    return Bytes(characters.begin(), characters.end());
}

const SettingRule keyRule("signing.desKey",
                          "have at least 8 characters, of which the first 8, the key, are none above U+00FF",
                          [](const Json& key) { return KeyBytes(JsonText(key)).has_value(); });

}  // namespace

std::string UtilityEncode::GetMd5(std::string_view source) {
    return ToUpper(Crypto::ToHex(Crypto::Md5(AsBytes(source))));
}

Bytes UtilityEncode::EncryptDesEcb(std::string_view sourceStr, std::string_view key) {
    const auto keyBytes = KeyBytes(key);
    if (!keyBytes)
        throw ArgumentError("A DES key must have at least 8 characters, of which the first 8 are none above U+00FF");
    std::string padded(sourceStr);
    padded.append(BlockSize - padded.size() % BlockSize, '0');
    return Crypto::EncryptDesEcb(AsBytes(padded), *keyBytes);
}

std::string UtilityEncode::DesNicaiAndBase64(std::string_view source) {
    const std::string wrapped = Settings::Text("signing.prefix").append(source) + Settings::Text("signing.suffix");
    return Crypto::ToBase64(EncryptDesEcb(wrapped, Settings::Text("signing.desKey")));
}
