/*
 * Joins the stub services into one platform object. Each accessor returns a reference to a member
 * held by value, so the services are built with the platform, end with it and need no null check.
 * Repeated calls reach the same instance.
 */
#pragma once

#include "shell/minigame/IMiniGamePlatform.h"
#include "shell/minigame/StubServices.h"

namespace MiniGame::Platform::Stub {

/// Lets the game run where there is no host. Its packages come from the app's own web server, and it opens no pages.
class StubMiniGamePlatform : public IMiniGamePlatform {
public:
    // With this value `MiniGameAPI::IsAvailable` is true while `IsMiniGame` is false, so the
    // services can be used without entering code meant for a real host.
    EMiniGameChannel Channel() const override { return EMiniGameChannel::None; }
    std::string ClientId() const override;

    Engine::Task<Engine::OperationResult> InitializeFishPackage(Engine::ResourcePackage& resourcePackage) override;
    Engine::Task<Engine::OperationResult> InitializeRawPackage(Engine::ResourcePackage& resourcePackage) override;

    void OpenURL(const std::string& url) override;

    // The reference does not keep the platform alive, so hold the shared pointer from
    // `MiniGameAPI::Current` while using it.
    IMiniGameSystemInfo& System() override { return _system; }
    IMiniGameLifecycle& Lifecycle() override { return _lifecycle; }
    IMiniGameStorage& Storage() override { return _storage; }
    IMiniGameFileSystem& File() override { return _file; }
    IMiniGameAudio& Audio() override { return _audio; }
    IMiniGameNetwork& Network() override { return _network; }
    IMiniGameUI& UI() override { return _ui; }
    IMiniGameShare& Share() override { return _share; }
    IMiniGameDevice& Device() override { return _device; }
    IMiniGameUser& User() override { return _user; }
    IMiniGamePay& Pay() override { return _pay; }
    IMiniGameShortcut& Shortcut() override { return _shortcut; }
    IMiniGameSecondFloor& SecondFloor() override { return _secondFloor; }
    IMiniGameAnalytics& Analytics() override { return _analytics; }

private:
    // No service refers to another, so the order of these members carries no dependency.
    StubSystemInfo _system;
    StubLifecycle _lifecycle;
    StubStorage _storage;
    StubFileSystem _file;
    StubAudio _audio;
    StubNetwork _network;
    StubUI _ui;
    StubShare _share;
    StubDevice _device;
    StubUser _user;
    StubPay _pay;
    StubShortcut _shortcut;
    StubSecondFloor _secondFloor;
    StubAnalytics _analytics;
};

}  // namespace MiniGame::Platform::Stub
