#pragma once

#include <fmt/format.h>

#include "engine/base/Files.h"

namespace Support {

/// While this variable is set in the environment, the probe says that it is no release build.
constexpr const char* ProbeIsDebugBuild = "PROBE_IS_DEBUG_BUILD";

/// While this variable is "throw", the probe's start throws what is no exception; while it is "scene", its start
/// loads a first scene that its package lacks; while it is "canvas", it loads the asset "probe_room" of the fish
/// package, listens to the event "probe" (saying "Heard"), and throws; while it is "setting", it reads the setting
/// "game.probe.level" as a number. A `DozaRovi.Ticker` says "Tick" every frame.
constexpr const char* ProbeStartFails = "PROBE_START_FAILS";

/// While this variable names "Start", "CheckReleaseDLL" or "SetOrvexDefine", the probe declares that entry method
/// otherwise than the app calls it: as `Start(int)`, as a `CheckReleaseDLL` that returns an int, or as an instance
/// method `SetOrvexDefine`.
constexpr const char* ProbeWrongSignature = "PROBE_WRONG_SIGNATURE";

/// While this variable is "Update" or "LateUpdate", that method of the probe throws at every call.
constexpr const char* ProbeFrameFails = "PROBE_FRAME_FAILS";

/// The bytes of a game module that logs every call as "Probe 1: Start" and the like. There are editions 1 and 2; 3,
/// which states the digest of headers that differ from the app's; 4, which needs a library that cannot be found; and
/// 5, which does not export its entry point.
inline std::string ProbeGame(int edition) {
    return Engine::Files::ReadText(Engine::Paths::Installation() / fmt::format("lib/probe_game_{}.bytes", edition));
}

}  // namespace Support
