#pragma once

#include <exception>
#include <string>
#include <string_view>

/// Stands in for a crash-reporting service: what would be sent to it goes to the log. Main thread only, but for the
/// reports of fatal signals, which come from whatever thread the signal hits.
namespace Engine::CrashAgent {

void ReportException(const std::exception& error, std::string_view tag);

/// Reports the exception being handled, whatever was thrown. Only inside a `catch` block.
void ReportCaught(std::string_view tag);

/// Names the user in later reports.
void SetUserId(std::string userId);

/// From now on, an exception that ends the process is reported first.
void EnableExceptionHandler();

/// From now on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), on any thread, writes to standard error an
/// error line that names it and a backtrace, one frame a line with its library and symbol, and then ends the process
/// by that signal as it would have ended without the report. The report is made of what a signal handler may safely
/// do: no lock is taken and nothing is allocated, so it is written even when the fault lies in the allocator.
///
/// A stack overflow leaves the handler no room on the stack that overflowed, so it runs on a stack of the thread's own
/// for signals (`SignalStack`): the main thread gets one here, and every thread that the shell starts (the workers of
/// `WorkerPool`, the media and video decoders, the network thread, the connections of `TcpConnection`) makes its own.
/// Any other thread, such as one that the game starts itself, has none unless it makes a `SignalStack` first thing:
/// a stack overflow there ends the process by SIGSEGV with no report, while every other fatal signal there is
/// reported. Call it on the main thread.
void ReportFatalSignals();

/// Lets a backtrace say what the library at `path` is, such as "the game module" for a library loaded from a
/// descriptor. Main thread only; what no longer fits in the report's fixed space is left out.
void NameLibrary(std::string_view path, std::string_view what);

}  // namespace Engine::CrashAgent
