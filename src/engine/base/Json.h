#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A JSON node. Objects keep their members in the order in which they were added.
using Json = nlohmann::ordered_json;

/// The one way in for JSON from outside: it refuses nesting deep enough to overflow the stack later on.
/// Throws `FormatError` with the line and column, after `origin` (a file's name) where that is given.
Json ParseJson(std::string_view text, std::string_view origin = {});

/// As `ParseJson`, with nothing in place of the error.
std::optional<Json> TryParseJson(std::string_view text);

/// Compact, or indented by `indent` spaces. Bytes that are not UTF-8 become replacement characters.
std::string WriteJson(const Json& json, int indent = -1);

/// A node as plain text: a string without its quotes, null as nothing, booleans as "True" and "False", anything else
/// as indented JSON.
std::string JsonText(const Json& json);

}  // namespace Engine

template <>
struct fmt::formatter<Engine::Json> : fmt::formatter<std::string> {
    auto format(const Engine::Json& json, format_context& context) const {
        return formatter<std::string>::format(Engine::JsonText(json), context);
    }
};
