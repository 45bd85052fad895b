#include "shell/core/GameLogger.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

/// A format form as it is called by name: with its arguments in one list.
template <void (*Write)(const std::string&)>
void WriteFormatted(const std::string& format, const Values& args) {
    Write(FormatValues(format, args));
}

}  // namespace

ENGINE_REFLECT(GameLogger) {
    type.Method("Info", &GameLogger::Info)
        .Method("Log", &GameLogger::Log)
        .Method("LogWarning", &GameLogger::LogWarning)
        .Method("LogError", &GameLogger::LogError)
        .Method("InfoFormat", &WriteFormatted<GameLogger::Info>)
        .Method("LogFormat", &WriteFormatted<GameLogger::Log>)
        .Method("LogWarningFormat", &WriteFormatted<GameLogger::LogWarning>)
        .Method("LogErrorFormat", &WriteFormatted<GameLogger::LogError>);
}
