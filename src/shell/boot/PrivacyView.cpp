/*
 * A consent panel that waits for one of two boot events, shows the matching content block and
 * holds the version the event carried until the user decides. Awake wires the buttons of both
 * blocks and subscribes to the events, and nothing is shown before one arrives. The link buttons
 * leave the panel as it is. Agreeing stores the version, hides the whole view and sends
 * UserAgreePrivacy, while disagreeing asks the app to quit and stores nothing.
 */
#include "shell/boot/PrivacyView.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Controls.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/UtilityPrivacy.h"
#include "shell/core/SceneExtensions.h"
#include "shell/core/UtilityDevice.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;

namespace Fish {

void PrivacyView::Awake() {
    _privacyContentNormal = WireContent("Panel/content_normal");
    _privacyContextUpdate = WireContent("Panel/content_update");
    WireButton(GetTransform(), "agree_btn", &PrivacyView::OnAgreePrivacy);
    WireButton(GetTransform(), "disagree_btn", &PrivacyView::OnDisagreePrivacy);
    _eventGroup.AddListener<PrivacyEventDefine::ShowNormalPrivacy, PrivacyEventDefine::ShowUpdatePrivacy>(
        {this, &PrivacyView::OnHandleEvent});
}

// Both blocks carry link buttons of the same names, so each search starts at the block itself and
// not at the view, where one block's button could be taken for the other's.
Ref<SceneObject> PrivacyView::WireContent(const char* path) {
    Transform& content = *GetTransform().Find(path);
    WireButton(content, "user_btn", &PrivacyView::OnClickUserProtocol);
    WireButton(content, "privacy_btn", &PrivacyView::OnClickUserPrivacy);
    WireButton(content, "child_btn", &PrivacyView::OpenChildPrivacy);
    WireButton(content, "third_btn", &PrivacyView::OpenThirdPrivacy);
    return content.Owner();
}

void PrivacyView::WireButton(Transform& root, const char* name, void (PrivacyView::*handler)()) {
    TransformExtension::BFSearch<Button>(root, name)->OnClick.Add({this, handler});
}

void PrivacyView::OnHandleEvent(const IEventMessage& msg) {
    // One handler serves both events, so the message's run-time type picks the block. A message of
    // another type changes nothing.
    if (const auto* normal = dynamic_cast<const PrivacyEventDefine::ShowNormalPrivacy*>(&msg)) {
        ShowContent(false, normal->PrivacyVersion);
    } else if (const auto* update = dynamic_cast<const PrivacyEventDefine::ShowUpdatePrivacy*>(&msg)) {
        ShowContent(true, update->PrivacyVersion);
    }
}

void PrivacyView::ShowContent(bool isUpdate, const std::string& version) {
    _privacyContentNormal->SetActive(!isUpdate);
    _privacyContextUpdate->SetActive(isUpdate);
    _privacyVersion = version;
    ShowPanel();
}

void PrivacyView::ShowPanel() {
    GetTransform().Find("Panel")->Owner().SetActive(true);
    GetTransform().Find("mask")->Owner().SetActive(true);
}

void PrivacyView::OnClickUserProtocol() {
    UtilityPrivacy::OpenUserProtocol();
}

void PrivacyView::OnClickUserPrivacy() {
    UtilityPrivacy::OpenUserPrivacy();
}

void PrivacyView::OpenChildPrivacy() {
    UtilityPrivacy::OpenChildPrivacy();
}

void PrivacyView::OpenThirdPrivacy() {
    Log::Info(
        "OpenThirdPrivacy come in to call Framework4Orvex.Instance.sdkInterface.showCollectedThirdInfoBeforeInit");
    Framework4Orvex::Instance()->sdkInterface().showCollectedThirdInfoBeforeInit();
}

void PrivacyView::OnAgreePrivacy() {
    Framework4Orvex::Instance()->sdkInterface().RequestStoragePerm();
    // An empty version is not written, so the one agreed to before stays in the preferences.
    if (!_privacyVersion.empty()) {
        Preferences::SetString(PRIVACY_VERSION, _privacyVersion);
        Preferences::Save();
    }
    Owner().SetActive(false);
    // Sent last, so that listeners find the version stored and the view hidden.
    PrivacyEventDefine::UserAgreePrivacy::SendEvent();
}

void PrivacyView::OnDisagreePrivacy() {
    UtilityDevice::ApplicationQuit();
}

}  // namespace Fish

ENGINE_REFLECT(Fish::PrivacyView) {
    type.Base<Component>();
}
