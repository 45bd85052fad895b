#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log: every line goes to standard error and to the sinks. Any thread.
namespace Log {

void Write(LogLevel level, std::string_view message);

/// As `Write`, for lines such as the game's, whose faults may come in every frame: a warning or error line that comes
/// in frame after frame is written once, then at most once a second, with the number of times that it came in between.
void WriteCounted(LogLevel level, std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// An error line with the exception's type and text.
void Exception(const std::exception& error);

/// An error line for the exception being handled, whatever was thrown. Only inside a `catch` block.
void CaughtException();

/// Runs a callback whose failure must not stop its caller: an exception is logged, and the answer is false.
template <class Function>
bool Guard(Function&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Exception(error);
        return false;
    } catch (...) {
        CaughtException();
        return false;
    }
}

}  // namespace Log

/// Hears every log line for as long as it lives, on the thread that writes it, one line at a time.
/// The listener must not log.
class LogSink {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    explicit LogSink(Listener listener);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    Listener _listener;
};

}  // namespace Engine
