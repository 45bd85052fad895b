#pragma once

#include <string>
#include <string_view>

/// Shortens UTF-8 texts by whole characters. An empty text stays empty.
class StringExtension {
public:
    static std::string RemoveFirstChar(std::string_view str);
    static std::string RemoveLastChar(std::string_view str);

    /// Up to, and without, the last "."; all of it when there is none.
    static std::string RemoveExtension(std::string_view str);
};
