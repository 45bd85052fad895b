/*
 * Logs starts and calls, and judges a registration from its own fields, with no request to the
 * server. `Start` posts the outcome to the main thread, and `State` gives the earlier value until
 * that runs.
 */
#include "engine/plugins/Monitor.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace Engine::Monitor {
namespace {

bool reportsCrashes = false;
RegistrationState state = RegistrationState::NotStarted;

RegistrationState Judge(const Registration& registration) {
    const std::string& server = registration.Server;
    // Checked first, so a bad server hides a missing app id.
    if (!server.starts_with("http://") && !server.starts_with("https://")) return RegistrationState::BadServer;
    return registration.AppId.empty() ? RegistrationState::NoAppId : RegistrationState::Registered;
}

}  // namespace

void EnableCrashReport() {
    reportsCrashes = true;
}

void Start(const Registration& registration, std::function<void(bool)> onDone) {
    Log::Info(Format("[Monitor] starting: server {0}, version {1}, channel {2}, debug {3}, crash reports {4}",
                     registration.Server, registration.AppVersion, registration.Channel, registration.Debug,
                     reportsCrashes));
    // Judged before posting, so the callback does not hold on to `registration`, a reference.
    MainThread::Post([outcome = Judge(registration), onDone = std::move(onDone)] {
        // Set before `onDone`, which may then read the new value through `State`.
        state = outcome;
        onDone(state == RegistrationState::Registered);
    });
}

RegistrationState State() {
    return state;
}

void Send(std::string_view operation, const Values& args) {
    std::string list;
    for (const Value& arg : args) {
        // The first value, known by its address, gets no separator: 1 and 2 become "1, 2".
        list += (&arg == args.data() ? "" : ", ") + arg.ToString();
    }
    Log::Info(fmt::format("[Monitor] {}({})", operation, list));
}

}  // namespace Engine::Monitor
