#pragma once

#include <exception>
#include <string>
#include <string_view>

/// Stands in for a crash-reporting service: what would be sent to it goes to the log. Main thread only.
namespace Engine::CrashAgent {

void ReportException(const std::exception& error, std::string_view tag);

/// Reports the exception being handled, whatever was thrown. Only inside a `catch` block.
void ReportCaught(std::string_view tag);

/// Names the user in later reports.
void SetUserId(std::string userId);

/// From now on, an exception that ends the process is reported first.
void EnableExceptionHandler();

}  // namespace Engine::CrashAgent
