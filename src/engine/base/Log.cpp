#include "engine/base/Log.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Time.h"

namespace Engine {
namespace {

/// A second, less what adding up the times of frames may lose.
constexpr double Second = 1 - 1e-6;

/// A warning or error line that came in the last frame that has been, or comes in this one: when it was last written,
/// and how often it came since without being written.
struct Written {
    LogLevel level;
    double at;
    int64_t frame;
    int64_t lastFrame = frame;  ///< In which it came last.
    int held = 0;
};

struct Listeners {
    std::mutex mutex;
    std::vector<const LogSink::Listener*> list;
    std::map<std::string, Written, std::less<>> recent;  ///< By their line as written.
};

Listeners& TheListeners() {
    static auto& listeners = *new Listeners;
    return listeners;
}

std::string_view PrefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

std::string MoreTimes(int count) {
    return fmt::format("{} more {}", count, count == 1 ? "time" : "times");
}

/// Only under the lock.
void WriteLine(LogLevel level, std::string_view message) {
    const std::string line = fmt::format("{}{}\n", PrefixOf(level), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    for (const auto* listener : TheListeners().list) {
        (*listener)(level, message);
    }
}

/// Writes the counts of the lines that came neither in the last frame nor in this one, and forgets those lines. Only
/// under the lock.
void EndRuns(int64_t frame) {
    auto& recent = TheListeners().recent;
    for (auto line = recent.begin(); line != recent.end();) {
        if (line->second.lastFrame >= frame - 1) {
            ++line;
            continue;
        }
        const Written& written = line->second;
        if (written.held > 0) {
            const std::string_view message = std::string_view(line->first).substr(PrefixOf(written.level).size());
            WriteLine(written.level, fmt::format("{} ({})", message, MoreTimes(written.held)));
        }
        line = recent.erase(line);
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(TheListeners().mutex);
    if (!TheListeners().recent.empty()) EndRuns(Time::FrameCount());
    WriteLine(level, message);
}

// A fault that comes back in every frame would bury every other line. So a warning or error line that came in the
// frame before as well is only counted, and written again only once it was last written a second ago, with that count.
// When it no longer comes, its count is written with the next line of any kind. Every line that differs by a
// character, the same line again within the frame in which it was written, a line that comes again after a frame
// without it, and every information line are written as they come.
void Log::WriteCounted(LogLevel level, std::string_view message) {
    const double now = Time::RealTime();
    const int64_t frame = Time::FrameCount();
    const std::scoped_lock lock(TheListeners().mutex);
    auto& recent = TheListeners().recent;
    if (!recent.empty()) EndRuns(frame);
    if (level == LogLevel::Info) {
        WriteLine(level, message);
        return;
    }

    std::string key = fmt::format("{}{}", PrefixOf(level), message);
    const auto seen = recent.find(key);
    if (seen == recent.end()) {
        WriteLine(level, message);
        recent.emplace(std::move(key), Written{level, now, frame});
        return;
    }
    Written& written = seen->second;
    if (frame == written.frame) {
        WriteLine(level, message);
    } else if (now - written.at >= Second) {
        WriteLine(level, written.held > 0 ? fmt::format("{} ({} before this one)", message, MoreTimes(written.held))
                                          : message);
        written = {level, now, frame};
    } else {
        ++written.held;
        written.lastFrame = frame;
    }
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Exception(const std::exception& error) {
    Error(fmt::format("{}: {}", Demangle(typeid(error).name()), error.what()));
}

void Log::CaughtException() {
    Error(DescribeCaught().Text);
}

LogSink::LogSink(Listener listener) : _listener(std::move(listener)) {
    const std::scoped_lock lock(TheListeners().mutex);
    TheListeners().list.push_back(&_listener);
}

LogSink::~LogSink() {
    const std::scoped_lock lock(TheListeners().mutex);
    std::erase(TheListeners().list, &_listener);
}

}  // namespace Engine
