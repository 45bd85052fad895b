#include "engine/plugins/CrashAgent.h"

#include <execinfo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/SignalStack.h"

namespace Engine {
namespace {

std::string user;

[[noreturn]] void ReportAndAbort() {
    try {
        if (const auto error = std::current_exception()) std::rethrow_exception(error);
    } catch (...) {
        CrashAgent::ReportCaught("uncaught");
    }
    std::abort();
}

struct FatalSignal {
    int Signal;
    const char* Name;
    const char* Meaning;
};

constexpr std::array<FatalSignal, 5> FatalSignals{{{SIGSEGV, "SIGSEGV", "invalid memory access"},
                                                   {SIGBUS, "SIGBUS", "access beyond a mapped file"},
                                                   {SIGFPE, "SIGFPE", "arithmetic fault"},
                                                   {SIGILL, "SIGILL", "illegal instruction"},
                                                   {SIGABRT, "SIGABRT", "aborted"}}};

constexpr int MaxFrames = 64;

/// What `NameLibrary` was told, ready to be written as it stands.
std::array<char, 4096> legend;
std::atomic<size_t> legendSize = 0;

// Only async-signal-safe calls from here to the end of `OnFatalSignal`.

void WriteText(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

void WriteHex(uintptr_t value) {
    std::array<char, 2 + 2 * sizeof value> digits{};
    size_t at = digits.size();
    do {
        digits[--at] = "0123456789abcdef"[value % 16];
        value /= 16;
    } while (value != 0);
    digits[--at] = 'x';
    digits[--at] = '0';
    WriteText({digits.data() + at, digits.size() - at});
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const auto known = std::ranges::find(FatalSignals, signal, &FatalSignal::Signal);
    WriteText("error: [CrashAgent] fatal signal ");
    WriteText(known != FatalSignals.end() ? known->Name : "?");
    WriteText(" (");
    WriteText(known != FatalSignals.end() ? known->Meaning : "?");
    if (signal != SIGABRT && info && info->si_code > 0) {  // Not for one that a process sent, which has no address.
        WriteText(" at ");
        WriteHex(reinterpret_cast<uintptr_t>(info->si_addr));
    }
    WriteText("), backtrace:\n");

    std::array<void*, MaxFrames> frames{};
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), MaxFrames), STDERR_FILENO);
    WriteText({legend.data(), legendSize.load()});

    // The action is back at the default (SA_RESETHAND), so the signal ends the process once the handler returns.
    raise(signal);
}

void Report(const CaughtError& error, std::string_view tag) {
    Log::Error(fmt::format("[CrashAgent] {}{}: {}\n{}", tag, user.empty() ? "" : " (user " + user + ")", error.Text,
                           error.StackTrace));
}

}  // namespace

void CrashAgent::ReportException(const std::exception& error, std::string_view tag) {
    Report({error.what(), StackTraceOf(error)}, tag);
}

void CrashAgent::ReportCaught(std::string_view tag) {
    Report(DescribeCaught(), tag);
}

void CrashAgent::SetUserId(std::string userId) {
    user = std::move(userId);
}

void CrashAgent::EnableExceptionHandler() {
    std::set_terminate(ReportAndAbort);
    Log::Info("[CrashAgent] exception handler enabled");
}

void CrashAgent::ReportFatalSignals() {
    // The first backtrace loads the unwinder, which allocates: that must not happen in the handler.
    std::array<void*, 1> frame{};
    backtrace(frame.data(), frame.size());
    // A fault that overflows the stack leaves no room on it for the handler. The shell's threads make their own.
    [[maybe_unused]] static const auto& mainThread = *new SignalStack;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const auto& [signal, name, meaning] : FatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void CrashAgent::NameLibrary(std::string_view path, std::string_view what) {
    const std::string line = fmt::format("  {} is {}\n", path, what);
    const size_t used = legendSize.load();
    if (line.size() > legend.size() - used) return;
    std::ranges::copy(line, legend.begin() + used);
    legendSize.store(used + line.size());
}

}  // namespace Engine
