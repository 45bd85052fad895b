#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace Support {

/// Keeps the lines that any thread logs while it lives.
class LogCapture {
public:
    LogCapture();

    /// Those of one level, or all.
    std::vector<std::string> Lines(std::optional<Engine::LogLevel> level = {}) const;
    std::vector<std::string> Warnings() const { return Lines(Engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Lines(Engine::LogLevel::Error); }

    /// How many lines contain the text.
    int Count(std::string_view text) const;

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
    Engine::LogSink _sink;
};

}  // namespace Support
