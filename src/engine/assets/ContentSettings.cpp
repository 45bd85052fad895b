/*
 * Sets the rules that values under `content` must meet, and reads them through `Settings` on every
 * call, keeping no copy here.
 */
#include "engine/assets/ContentSettings.h"

#include "engine/assets/Signature.h"
#include "engine/base/Settings.h"

namespace Engine {
namespace {

// The upper bound is what fits the `uint8_t` of `BundleKey`: 255 passes, 256 does not.
const SettingRule bundleKeyRule("content.bundleKey", "be a whole number from 0 to 255",
                                [](const Json& key) { return key.is_number_integer() && key >= 0 && key <= 255; });
// Empty text passes too, since it stands for no key being set.
const SettingRule publicKeyRule("content.publicKey", "be a public Ed25519 key as PEM text", [](const Json& key) {
    return JsonText(key).empty() || Signature::IsPublicKey(JsonText(key));
});

bool IsPathOrUnset(const Json& path) {
    return path.is_null() || path.is_string();
}

const SettingRule folderRule("content.folder", "be a path", IsPathOrUnset);
const SettingRule builtInRule("content.builtIn", "be a path", IsPathOrUnset);

}  // namespace

uint8_t ContentSettings::BundleKey() {
    return Settings::Number<uint8_t>("content.bundleKey");
}

std::string ContentSettings::PublicKey() {
    return Settings::Text("content.publicKey");
}

Path ContentSettings::Folder() {
    return Settings::Text("content.folder");
}

Path ContentSettings::BuiltIn() {
    const Path folder = Settings::Text("content.builtIn");
    // An unset folder reads as empty text, which selects the default.
    return folder.empty() ? Paths::StreamingAssets() / "packages" : folder;
}

}  // namespace Engine
