#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The pieces between the separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// `text` without white space at either end.
std::string_view Trim(std::string_view text);

/// Changes the ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// `text` with every sequence that is not UTF-8 replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

/// The decimal number that is all of `text` but for white space around it, read alike in every locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

}  // namespace Engine
