#pragma once

#include "engine/assets/PackageParameters.h"
#include "engine/scene/Component.h"

class BootWindow;

/// The entry component: it sets up the services, starts the boot road, and steps it and the event bus in every frame.
/// Its object survives scene loads, so the whole game runs inside its two steps. Main thread only.
class Boot final : public Engine::Component {
public:
    enum class EServerType { None };

    EServerType ServerType = EServerType::None;
    Engine::PlayMode GamePlayMode = Engine::PlayMode::Host;  ///< Set to host on waking, whatever the scene says.
    Engine::Ref<::BootWindow> BootWindow;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
};
