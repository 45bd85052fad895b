/*
 * Prepares a server reply for the log by parsing it, walking it member by member and writing it
 * back. A member's name is tested first, then its text, and only an object or array that passes is
 * searched deeper.
 */
#include "shell/sdk/SecretMask.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/base/Text.h"

using namespace Engine;

namespace {

constexpr const char* Mask = "***";

bool NamesSecret(std::string_view name) {
    constexpr std::string_view words[] = {"token", "jwt", "pwd", "passw", "secret", "key", "authorcode"};
    // Matches anywhere in the name and ignores case: "userToken" is masked, and so is "monkey", as
    // it contains "key".
    const std::string lower = ToLower(name);
    return std::ranges::any_of(words, [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

bool HoldsSecret(const std::string& text, std::string_view knownSecret) {
    // JSON inside a text is not parsed: a brace plus any of the listed words masks the whole text.
    const bool wrapsDocument = text.find('{') != std::string::npos;
    return (wrapsDocument && NamesSecret(text)) ||
           (!knownSecret.empty() && text.find(knownSecret) != std::string::npos);
}

void MaskMembers(Json& node, std::string_view knownSecret) {
    for (const auto& member : node.items()) {
        Json& value = member.value();
        if (NamesSecret(member.key()) || (value.is_string() && HoldsSecret(JsonText(value), knownSecret))) {
            value = Mask;
        } else if (value.is_structured()) {
            MaskMembers(value, knownSecret);
        }
    }
}

}  // namespace

std::string MaskSecrets(std::string_view body, std::string_view knownSecret) {
    Json document = TryParseJson(body).value_or(Json());
    if (!document.is_structured()) return fmt::format("({} bytes that cannot be read)", body.size());
    MaskMembers(document, knownSecret);
    return WriteJson(document);
}
