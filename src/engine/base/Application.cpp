/*
 * Tells what the app is and runs on, from the settings, the system's files and names, and the
 * network interfaces, and keeps the few switches that other code sets and asks for. The switches,
 * the exit code, the URL opener and the shutdown event live in one state object made at first use.
 * Setters only store: acting on a frame rate or an exit code is up to whoever asks for it.
 */
#include "engine/base/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <fstream>

#include "engine/base/CHandle.h"
#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"

namespace Engine {
namespace {

// Names are looked up here in both directions. A platform without a row cannot be found by its
// name, and is written as its bare number.
constexpr std::pair<RuntimePlatform, std::string_view> PlatformNames[] = {
    {RuntimePlatform::MacEditor, "MacEditor"},
    {RuntimePlatform::Mac, "Mac"},
    {RuntimePlatform::Windows, "Windows"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::Ios, "Ios"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::Linux, "Linux"},
    {RuntimePlatform::Web, "Web"},
    {RuntimePlatform::OpenHarmony, "OpenHarmony"},
};

std::optional<RuntimePlatform> FindPlatform(std::string_view wanted) {
    for (const auto& [platform, name] : PlatformNames) {
        if (ToLower(name) == ToLower(wanted)) return platform;
    }
    return std::nullopt;
}

// Accepts just the names that `FindPlatform` finds. The text lists them by hand, so it has to
// change along with the table.
const SettingRule platformRule("platform",
                               "be android, ios, windows, mac, linux, web, openharmony, windowseditor or maceditor",
                               [](const Json& name) { return FindPlatform(JsonText(name)).has_value(); });

struct ApplicationState {
    bool playing = true;
    int targetFrameRate = 0;
    bool runInBackground = false;
    // Empty until `Quit` is called, which keeps a requested code of 0 apart from no request.
    std::optional<int> exitCode;
    Delegate<void(const std::string&)> urlOpener;
    Event<> shuttingDown;
};

ApplicationState& TheApplicationState() {
    // Never deleted, so it is still there for code that runs while other statics are being
    // destroyed.
    static auto& state = *new ApplicationState;
    return state;
}

utsname SystemNames() {
    // Zeroed first, so that a failing `uname` leaves empty strings and not garbage.
    utsname names{};
    uname(&names);
    return names;
}

// A file that cannot be opened leaves the line empty, so it gives the fallback just as an empty
// first line does.
std::string FirstLine(const char* file, const char* fallback) {
    std::string line;
    std::getline(std::ifstream(file), line);
    return line.empty() ? fallback : line;
}

}  // namespace

std::string ToString(RuntimePlatform platform) {
    for (const auto& [known, name] : PlatformNames) {
        if (known == platform) return std::string(name);
    }
    return std::to_string(static_cast<int>(platform));
}

std::string Application::Version() {
    return TIDESHELL_VERSION;
}

RuntimePlatform Application::Platform() {
    // Throws `std::bad_optional_access` if the setting holds a name that is not in the table.
    return FindPlatform(Settings::Text("platform")).value();
}

std::string Application::DeviceModel() {
    // The fallback points into a temporary, which lives until the end of this statement;
    // `FirstLine` has copied it into a string by then.
    return FirstLine("/sys/devices/virtual/dmi/id/product_name", SystemNames().machine);
}

std::string Application::OperatingSystem() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.release);
}

std::string Application::DeviceIdentifier() {
    // Where the machine id cannot be read the host's name stands in, and then renaming the host
    // changes the identifier. Of the 64 digits of the digest the first 32 are kept.
    const std::string salted = "tideshell " + FirstLine("/etc/machine-id", SystemNames().nodename);
    return Crypto::ToHex(Crypto::Sha256(AsBytes(salted))).substr(0, 32);
}

NetworkReachability Application::Reachability() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return NetworkReachability::NotReachable;
    const CHandle<ifaddrs, freeifaddrs> interfaces(first);

    auto best = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may come without an address, so the pointer is checked before its family is
        // read.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // True only with the running flag set and the loopback flag clear: the loopback interface
        // is no connection.
        const bool connected = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (!connected || (family != AF_INET && family != AF_INET6)) continue;
        const std::string_view name = entry->ifa_name;
        const bool mobile = name.starts_with("ww") || name.starts_with("rmnet");
        // Relies on the order of the enum's values, from worst to best. With both "wwan0" and
        // "eth0" running, the answer is `LocalArea` whichever is listed first.
        best = std::max(best, mobile ? NetworkReachability::CarrierData : NetworkReachability::LocalArea);
    }
    return best;
}

bool Application::IsEditor() {
    return Settings::Get("inEditor").get<bool>();
}

bool Application::IsPlaying() {
    return TheApplicationState().playing;
}

void Application::SetPlaying(bool playing) {
    TheApplicationState().playing = playing;
}

int Application::TargetFrameRate() {
    return TheApplicationState().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    TheApplicationState().targetFrameRate = framesPerSecond;
}

bool Application::RunInBackground() {
    return TheApplicationState().runInBackground;
}

void Application::SetRunInBackground(bool run) {
    TheApplicationState().runInBackground = run;
}

bool Application::IsWebPage(const std::string& url) {
    const std::string page = url.substr(0, url.find_first_of("?#"));
    if (ToLower(page).starts_with("http://") || ToLower(page).starts_with("https://")) return true;
    Log::Warning(fmt::format("Not opening \"{}\": only http and https pages are opened", page));
    return false;
}

void Application::OpenURL(const std::string& url) {
    if (!IsWebPage(url)) return;
    if (TheApplicationState().urlOpener) {
        // The opener gets the whole URL, query and fragment included; only the logged text is cut.
        TheApplicationState().urlOpener(url);
    } else {
        Log::Info("Open URL " + url.substr(0, url.find_first_of("?#")));
    }
}

void Application::SetUrlOpener(Delegate<void(const std::string&)> opener) {
    TheApplicationState().urlOpener = std::move(opener);
}

void Application::Quit(int exitCode) {
    if (!TheApplicationState().exitCode) TheApplicationState().exitCode = exitCode;
}

std::optional<int> Application::RequestedExitCode() {
    return TheApplicationState().exitCode;
}

Event<>& Application::ShuttingDown() {
    return TheApplicationState().shuttingDown;
}

}  // namespace Engine
