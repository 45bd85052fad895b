#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/BootWindowLanguage.h"

/// What the user sees of the boot road: the step at hand, the download's progress, and a box for each failure, whose
/// button asks for another try. Main thread only.
class BootWindow final : public Engine::Component {
public:
    /// Loads the texts, and listens to the boot messages from now on.
    void Initialize();

private:
    void Awake() override;
    void OnDestroy() override { _eventGroup.RemoveAllListeners(); }

    void OnHandleEvent(const Engine::IEventMessage& msg);
    void ShowStep(const std::string& stateName);
    void ShowProgress(const ResourceEventDefine::DownloadProgress& progress);
    void ShowWarning(const std::string& textKey, Engine::Delegate<void()> onClickTry);

    Engine::EventGroup _eventGroup;
    BootWindowLanguage _language;
    Engine::Ref<Engine::SceneObject> _loadingView;
    Engine::Ref<Engine::Text> _tips;
    Engine::Ref<Engine::Text> _progress;
    Engine::Ref<Engine::Slider> _slider;
    int _arrivals = 0;  ///< How often the road has reached its end.
};
