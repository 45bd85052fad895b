#pragma once

#include "engine/kit/MessageBus.h"
#include "engine/ui/Image.h"

namespace Fish {

/// The panel that announces a newer app, with a way to the store. Unless the update is mandatory it can be closed,
/// which moves the boot road on. Main thread only.
class UpdateView final : public Engine::Component {
    void Awake() override;
    void OnDestroy() override { _eventGroup.RemoveAllListeners(); }

    void OnHandleEvent(const Engine::IEventMessage& msg);
    Engine::Routine ShowPanelView();
    bool ShowCover(std::string_view png);
    void SetShown(bool isShown);
    void OnClickJumpBtn();
    void OnClickCloseBtn();

    Engine::EventGroup _eventGroup;
    Engine::Ref<Engine::SceneObject> _panel;
    Engine::Ref<Engine::SceneObject> _mask;
    Engine::Ref<Engine::SceneObject> _closeObj;
    Engine::Ref<Engine::Image> _showImg;
    std::string _installURL;
};

}  // namespace Fish
