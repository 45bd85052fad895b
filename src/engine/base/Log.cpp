#include "engine/base/Log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

struct Listeners {
    std::mutex mutex;
    std::vector<const LogSink::Listener*> list;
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

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line = fmt::format("{}{}\n", PrefixOf(level), message);
    const std::scoped_lock lock(TheListeners().mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    for (const auto* listener : TheListeners().list) {
        (*listener)(level, message);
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
