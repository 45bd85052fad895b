#pragma once

#include "engine/assets/ResourcePackage.h"
#include "shell/minigame/MiniGameServices.h"

namespace MiniGame::Platform {

/// A host app that the game runs in. It owns its services, which live as long as it does. Main thread only.
class IMiniGamePlatform {
public:
    virtual ~IMiniGamePlatform() = default;

    virtual EMiniGameChannel Channel() const = 0;

    /// How the servers know the game inside this host.
    virtual std::string ClientId() const = 0;

    /// The host decides how the files of the two packages are reached.
    virtual Engine::Task<Engine::OperationResult> InitializeFishPackage(Engine::ResourcePackage& resourcePackage) = 0;
    virtual Engine::Task<Engine::OperationResult> InitializeRawPackage(Engine::ResourcePackage& resourcePackage) = 0;

    virtual void OpenURL(const std::string& url) = 0;

    virtual IMiniGameSystemInfo& System() = 0;
    virtual IMiniGameLifecycle& Lifecycle() = 0;
    virtual IMiniGameStorage& Storage() = 0;
    virtual IMiniGameFileSystem& File() = 0;
    virtual IMiniGameAudio& Audio() = 0;
    virtual IMiniGameNetwork& Network() = 0;
    virtual IMiniGameUI& UI() = 0;
    virtual IMiniGameShare& Share() = 0;
    virtual IMiniGameDevice& Device() = 0;
    virtual IMiniGameUser& User() = 0;
    virtual IMiniGamePay& Pay() = 0;
    virtual IMiniGameShortcut& Shortcut() = 0;
    virtual IMiniGameSecondFloor& SecondFloor() = 0;
    virtual IMiniGameAnalytics& Analytics() = 0;
};

}  // namespace MiniGame::Platform
