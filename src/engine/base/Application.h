#pragma once

#include <optional>
#include <string>

#include "engine/base/Delegate.h"

namespace Engine {

/// The numbers are those that game logic and stored data know the platforms by.
enum class RuntimePlatform {
    MacEditor = 0,
    Mac = 1,
    Windows = 2,
    WindowsEditor = 7,
    Ios = 8,
    Android = 11,
    Linux = 13,
    Web = 17,
    OpenHarmony = 50,
};

/// As the setting `platform` spells it, in any case: "Android", "Ios", "WindowsEditor", …
std::string ToString(RuntimePlatform platform);

enum class NetworkReachability { NotReachable, CarrierData, LocalArea };

/// What the app is, what it runs on, and what it asks of its main loop. Main thread only.
namespace Application {

std::string Version();

/// The platform that the app reports: the setting `platform`.
RuntimePlatform Platform();

std::string DeviceModel();
std::string OperatingSystem();

/// The same on every run on this machine, and of no use for recognising it elsewhere.
std::string DeviceIdentifier();

/// Read from the network interfaces; no traffic is sent.
NetworkReachability Reachability();

/// The setting `inEditor`.
bool IsEditor();

/// Playing, as against editing. Callbacks run either way; the switch is for code that asks.
bool IsPlaying();
void SetPlaying(bool playing);

/// Frames a second that the main loop aims for; 0 or less aims for 60, or for fewer where the display shows fewer.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Whether frames go on while the app is paused.
bool RunInBackground();
void SetRunInBackground(bool run);

/// Opens a page in the system's browser, through the opener that the app has set. Without one it only logs the page,
/// less its query, which may hold a token. Anything but http and https is refused with a warning.
void OpenURL(const std::string& url);

/// Whether `url` is an http or https page, the only kind that is opened; any other is refused with a warning, since
/// a scheme such as "intent:" would start whatever the text names.
bool IsWebPage(const std::string& url);
void SetUrlOpener(Delegate<void(const std::string&)> opener);

/// Asks the main loop to end after this frame. The first exit code given counts.
void Quit(int exitCode = 0);
std::optional<int> RequestedExitCode();

/// Raised once at the end, when all scene objects are gone: the moment for a service to join its threads.
Event<>& ShuttingDown();

}  // namespace Application

}  // namespace Engine
