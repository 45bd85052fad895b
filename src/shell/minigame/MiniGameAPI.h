#pragma once

#include "shell/minigame/IMiniGamePlatform.h"

namespace MiniGame::Platform {

/// Holds the host that the game logic has set. Main thread only.
class MiniGameAPI {
public:
    /// Null at first.
    static std::shared_ptr<IMiniGamePlatform> Current();
    static void SetCurrent(std::shared_ptr<IMiniGamePlatform> platform);

    static bool IsAvailable() { return Current() != nullptr; }
    static bool IsMiniGame() { return IsAvailable() && Current()->Channel() != EMiniGameChannel::None; }

    /// As `SetCurrent`; and unless it is null, its client id becomes that of `Global`.
    static void SetPlatform(std::shared_ptr<IMiniGamePlatform> platform);
};

}  // namespace MiniGame::Platform
