#include "engine/plugins/CrashAgent.h"

#include <fmt/format.h>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"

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

}  // namespace Engine
