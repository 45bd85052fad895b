#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

/// A text on its way to or from the platform SDK, which tells null from empty.
using SdkText = std::optional<std::string>;

/// A message from the native SDK: a JSON object whose member "cmd" names an event. Any thread.
struct SdkMessage {
    std::string cmd;
    Engine::Json json;  ///< The whole object.

    /// Anything else is a `FormatError`, which does not quote the text, as that may hold a token.
    static SdkMessage Parse(std::string_view text);

    /// Parses `text` and triggers its event, with the object as the only argument. Main thread only.
    static void Route(std::string_view text);
};

/// Reads what the SDK and its server send. A member that is missing, or is asked of something other than an object,
/// reads as null.
namespace SdkJson {

const Engine::Json& Member(const Engine::Json& object, const char* name);
SdkText Text(const Engine::Json& object, const char* name);

/// A whole number, or a text that holds one; null for anything else.
std::optional<int32_t> Integer(const Engine::Json& object, const char* name);

}  // namespace SdkJson
