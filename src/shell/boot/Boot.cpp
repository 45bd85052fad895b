/*
 * Brings up the services and then drives the boot road and the event bus frame by frame. Awake
 * fixes the play mode and keeps the object alive across scenes; Start sets up the network, asset
 * and window parts before it creates and runs the boot manager. From then on Update steps the
 * manager first and the bus second.
 */
#include "shell/boot/Boot.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Application.h"
#include "engine/kit/RequestQueue.h"
#include "engine/kit/TcpModule.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "shell/boot/BootManager.h"
#include "shell/boot/BootWindow.h"
#include "shell/core/EventCenter.h"
#include "shell/core/GameLogger.h"

using namespace Engine;

void Boot::Awake() {
    GameLogger::InfoFormat("Application version : {0} Application platform : {1}", Application::Version(),
                           ToString(Application::Platform()));
    GamePlayMode = PlayMode::Host;
    Owner().KeepAcrossScenes();
    Application::SetRunInBackground(true);
    Application::SetTargetFrameRate(60);
}

void Boot::Start() {
    RequestQueue::Initialize();
    TcpModule::Initialize();
    AssetManager::Initialize();
    BootWindow->Initialize();
    // Create comes before Run and receives the mode that Awake has set, so a value from the scene
    // does not get here.
    BootManager::Instance().Create(this, GamePlayMode);
    BootManager::Instance().Run();

    // The object is optional: a scene without it skips this.
    if (const auto reporter = Scene::Find("Reporter")) {
        Log::Info("Destroy reporter");
        Destroy(reporter);
    }
}

void Boot::Update() {
    // Each step on its own: whatever the road or the game throws, the bus still delivers to every listener.
    Log::Guard([] { BootManager::Instance().Update(); });
    Log::Guard([] { EventCenter::inst().Update(); });
}

void Boot::LateUpdate() {
    BootManager::Instance().LateUpdate();
}

void Boot::OnApplicationQuit() {
    Log::Info("Application quit");
}

ENGINE_REFLECT(Boot::EServerType) {
    type.EnumeratorsInOrder({"None"});
}

ENGINE_REFLECT(Boot) {
    type.Base<Component>()
        .Field("ServerType", &Boot::ServerType)
        .Field("GamePlayMode", &Boot::GamePlayMode)
        .Field("BootWindow", &Boot::BootWindow);
}
