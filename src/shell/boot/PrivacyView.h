#pragma once

#include "engine/kit/MessageBus.h"
#include "engine/scene/Component.h"

namespace Fish {

/// The panel that asks for the user's consent, at the first start and when the agreement has changed. Agreeing moves
/// the boot road on, and disagreeing quits the app. Main thread only.
class PrivacyView final : public Engine::Component {
public:
    /// The preference that holds the version last agreed to.
    static constexpr const char* PRIVACY_VERSION = "privacy_version";

private:
    void Awake() override;
    void OnDestroy() override { _eventGroup.RemoveAllListeners(); }

    Engine::Ref<Engine::SceneObject> WireContent(const char* path);
    void WireButton(Engine::Transform& root, const char* name, void (PrivacyView::*handler)());

    void OnHandleEvent(const Engine::IEventMessage& msg);
    void ShowContent(bool isUpdate, const std::string& version);
    void ShowPanel();

    void OnClickUserProtocol();
    void OnClickUserPrivacy();
    void OpenChildPrivacy();
    void OpenThirdPrivacy();
    void OnAgreePrivacy();
    void OnDisagreePrivacy();

    Engine::EventGroup _eventGroup;
    Engine::Ref<Engine::SceneObject> _privacyContentNormal;
    Engine::Ref<Engine::SceneObject> _privacyContextUpdate;
    std::string _privacyVersion;
};

}  // namespace Fish
