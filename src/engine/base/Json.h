#pragma once

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Errors.h"

namespace Engine {

/// A JSON node. Objects keep their members in the order in which they were added.
using Json = nlohmann::ordered_json;

/// The one way in for JSON from outside: it refuses nesting deep enough to overflow the stack later on.
/// Throws `FormatError` with the line and column, after `origin` (a file's name) where that is given.
Json ParseJson(std::string_view text, std::string_view origin = {});

/// As `ParseJson`, with nothing in place of the error.
std::optional<Json> TryParseJson(std::string_view text);

/// Whether the node is a number that a `T` holds: whole for an integer type, and within the type's range.
template <class T>
bool HoldsNumber(const Json& node) {
    if constexpr (std::is_integral_v<T>) {
        if (node.is_number_unsigned()) return std::in_range<T>(node.get<uint64_t>());
        if (node.is_number_integer()) return std::in_range<T>(node.get<int64_t>());
        if (!node.is_number_float()) return false;
        // The lowest of a signed type is a power of two, and so exact as a double; the highest is not.
        const double number = node.get<double>();
        constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
        const double beyond = std::ldexp(1.0, std::numeric_limits<T>::digits);
        return std::trunc(number) == number && number >= lowest && number < beyond;
    } else {
        return node.is_number() && std::abs(node.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

/// The number of an outside document as a `T`. One that is no number, or that no `T` holds, is a `FormatError` that
/// names `field`.
template <class T>
T ReadNumber(const Json& node, std::string_view field) {
    if (!HoldsNumber<T>(node)) {
        throw FormatError(fmt::format("{} must be a {}number from {} to {}, not {}", field,
                                      std::is_integral_v<T> ? "whole " : "", std::numeric_limits<T>::lowest(),
                                      std::numeric_limits<T>::max(), node.dump()));
    }
    return node.is_number_float() ? static_cast<T>(node.get<double>()) : node.get<T>();
}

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
