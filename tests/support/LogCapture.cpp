/*
 * Gathers log lines through a sink that may run on any thread. One mutex guards the list, and
 * `Lines` hands out copies, so a result stays as it was while logging goes on.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace Support {

LogCapture::LogCapture()
    : _sink([this](Engine::LogLevel level, std::string_view line) {
          const std::scoped_lock lock(_mutex);
          _lines.emplace_back(level, line);
      }) {}

std::vector<std::string> LogCapture::Lines(std::optional<Engine::LogLevel> level) const {
    const std::scoped_lock lock(_mutex);
    std::vector<std::string> lines;
    for (const auto& [lineLevel, line] : _lines) {
        if (!level || level == lineLevel) lines.push_back(line);
    }
    return lines;
}

int LogCapture::Count(std::string_view text) const {
    // A line that holds the text twice counts once.
    return std::ranges::count_if(Lines(), [&](const auto& line) { return line.find(text) != std::string::npos; });
}

}  // namespace Support
