#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

/// Stands in for a performance-monitoring service: what would be sent to it goes to the log. Main thread only.
namespace Engine::Monitor {

enum class RegistrationState : int32_t { NotStarted, Registered, BadServer, NoAppId };

struct Registration {
    std::string Server;  ///< An http or https address.
    std::string AppId;
    std::string AppVersion;
    std::string Channel;
    bool Debug = false;
};

/// Counts only before `Start`.
void EnableCrashReport();

/// Registers the app. `onDone` learns on the main thread, later, whether that succeeded, and `State` why not.
void Start(const Registration& registration, std::function<void(bool)> onDone);
RegistrationState State();

/// One of the service's operations, by name.
void Send(std::string_view operation, const Values& args = {});

}  // namespace Engine::Monitor
