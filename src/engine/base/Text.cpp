#include "engine/base/Text.h"

#include <utf8.h>

namespace Engine {
namespace {

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
    }
    return shifted;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string RepairUtf8(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end())) return std::string(text);

    // The library throws on a sequence that the end of the text cuts short, so give it something to stop at.
    const std::string padded = std::string(text) + ' ';
    std::string repaired;
    utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(repaired));
    repaired.pop_back();
    return repaired;
}

}  // namespace Engine
