#pragma once

#include "engine/base/Log.h"
#include "engine/base/Value.h"

/// The logging facade of the boot flow, the services and the game logic. Each call writes one line to the engine log,
/// with nothing added; but a warning or error that comes in frame after frame is written once a second, with a count.
/// The format forms fill in "{0}", "{1}", … as `Engine::Format` does.
class GameLogger {
public:
    static void Info(const std::string& message) { Engine::Log::Info(message); }
    static void Log(const std::string& message) { Engine::Log::Info(message); }
    static void LogWarning(const std::string& message) {
        Engine::Log::WriteCounted(Engine::LogLevel::Warning, message);
    }
    static void LogError(const std::string& message) { Engine::Log::WriteCounted(Engine::LogLevel::Error, message); }

    static void InfoFormat(std::string_view format, const auto&... args) { Info(Engine::Format(format, args...)); }
    static void LogFormat(std::string_view format, const auto&... args) { Log(Engine::Format(format, args...)); }
    static void LogWarningFormat(std::string_view format, const auto&... args) {
        LogWarning(Engine::Format(format, args...));
    }
    static void LogErrorFormat(std::string_view format, const auto&... args) {
        LogError(Engine::Format(format, args...));
    }
};
