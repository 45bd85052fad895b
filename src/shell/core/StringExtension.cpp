#include "shell/core/StringExtension.h"

#include <algorithm>

namespace {

bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string StringExtension::RemoveFirstChar(std::string_view str) {
    if (str.empty()) return {};
    return {std::find_if_not(str.begin() + 1, str.end(), ContinuesCharacter), str.end()};
}

std::string StringExtension::RemoveLastChar(std::string_view str) {
    const auto lead = std::find_if_not(str.rbegin(), str.rend(), ContinuesCharacter);
    return lead == str.rend() ? std::string() : std::string(str.begin(), lead.base() - 1);
}

std::string StringExtension::RemoveExtension(std::string_view str) {
    return std::string(str.substr(0, str.rfind('.')));
}
