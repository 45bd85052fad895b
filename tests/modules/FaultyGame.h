#pragma once

#include <fmt/format.h>

#include "engine/base/Files.h"

namespace Support {

/// The fault that the faulty game makes: "null", a write through a null pointer in `Start`; "hang", a `Start` that
/// never returns; "initialiser", a static initialiser that throws while the module loads; "overflow", a job on the
/// worker pool that overflows its stack; "stuck", a job there that never returns, so that the app hangs as it shuts
/// down. None when unset.
constexpr const char* FaultyGameFault = "FAULTY_GAME_FAULT";

/// The bytes of that module.
inline std::string FaultyGame() {
    return Engine::Files::ReadText(Engine::Paths::Installation() / "lib/faulty_game.bytes");
}

}  // namespace Support
