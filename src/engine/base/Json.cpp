#include "engine/base/Json.h"

#include "engine/base/Errors.h"

namespace Engine {
namespace {

constexpr int MaxDepth = 64;

/// Whether there are brackets enough to be nested too deeply. Searching is far quicker than reading every byte.
bool HasManyBrackets(std::string_view text) {
    int count = 0;
    for (const char bracket : {'[', '{'}) {
        for (size_t at = text.find(bracket); at != text.npos; at = text.find(bracket, at + 1)) {
            if (++count > MaxDepth) return true;
        }
    }
    return false;
}

bool IsNestedTooDeeply(std::string_view text) {
    if (!HasManyBrackets(text)) return false;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            i += c == '\\';
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view origin) {
    const auto failure = [&](std::string_view reason) {
        return FormatError(fmt::format("{}{}{}", origin, origin.empty() ? "" : ": ", reason));
    };
    if (IsNestedTooDeeply(text)) throw failure(fmt::format("JSON nested more than {} levels deep", MaxDepth));
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Leave out the library's error number, and its quote from the text, which may hold a secret.
        std::string_view reason = error.what();
        reason.remove_prefix(reason.find("] ") + 2);
        throw failure(reason.substr(0, reason.find("; last read")));
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    if (IsNestedTooDeeply(text)) return std::nullopt;
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(json));
}

std::string WriteJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_boolean()) return json.get<bool>() ? "True" : "False";
    return json.is_null() ? "" : WriteJson(json, 2);
}

}  // namespace Engine
