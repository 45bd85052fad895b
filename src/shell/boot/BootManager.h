#pragma once

#include "engine/assets/Downloader.h"
#include "engine/assets/PackageParameters.h"
#include "engine/kit/MessageBus.h"
#include "engine/kit/StateMachine.h"
#include "engine/scene/Component.h"

/// Owns the state machine of the boot road, and moves it on the user's answers, whatever state it is in:
///
///     FsmCheckPrivacy, FsmQuerySDKInfo, FsmQueryAppInfo, FsmCreatePackage, FsmUpdateManifest, FsmCreateDownloader,
///     FsmDownloadWebFiles, FsmResourceDone, FsmClearUnusedFiles, FsmStartGame
///
/// A failure stops the road at its state until the user asks for another try. Main thread only.
class BootManager {
public:
    static BootManager& Instance();

    /// The entry component, on which the states run their routines.
    Engine::Ref<Engine::Component> Behaviour;

    /// Null until `FsmCreateDownloader` has run.
    std::shared_ptr<Engine::Downloader> FishPackageDownloader;
    std::shared_ptr<Engine::Downloader> RawPackageDownloader;

    /// Builds the machine; once.
    void Create(Engine::Ref<Engine::Component> behaviour, Engine::PlayMode playMode);

    /// Enters the first state; a second call does nothing.
    void Run();

    bool IsRunning() const { return _isRun; }
    Engine::PlayMode PlayMode() const { return _playMode; }

    void Update() { _machine.Update(); }
    void LateUpdate() { _machine.LateUpdate(); }

    /// For the game logic: moves the machine, as to "FsmCreatePackage" to look for an update and start again.
    void Transition(const std::string& nodeName) { _machine.ChangeState(nodeName); }

private:
    BootManager() = default;

    void OnHandleEventMessage(const Engine::IEventMessage& message);

    Engine::StateMachine _machine{*this};
    Engine::EventGroup _eventGroup;
    Engine::PlayMode _playMode = Engine::PlayMode::Host;
    bool _isRun = false;
};
