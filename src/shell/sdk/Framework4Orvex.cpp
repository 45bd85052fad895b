/*
 * Creates the SDK host on first use and passes the native side's messages on to the game.
 * `Instance` builds the scene object, and `Init` then builds the bridge and starts the SDK through
 * it. Incoming calls arrive by method name, which is why the receivers are registered for
 * reflection at the end.
 */
#include "shell/sdk/Framework4Orvex.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Events.h"
#include "shell/sdk/AndroidInterface.h"

using namespace Engine;

namespace {

Ref<Framework4Orvex> instance;

}  // namespace

Ref<Framework4Orvex> Framework4Orvex::Instance() {
    if (!instance) {
        // Stored before `Init` runs, so code that calls `Instance` during the start gets this host
        // and does not create a second one. If `Init` throws, later calls return the host without
        // another try.
        instance = SceneObject::Create(ObjectName)->AddComponent<Framework4Orvex>();
        instance->Owner().KeepAcrossScenes();
        instance->Init();
    }
    return instance;
}

SDKInterface& Framework4Orvex::sdkInterface() const {
    if (!_sdkInterface) throw NullReferenceError("The SDK host has no bridge: Init has not run, or has failed");
    return *_sdkInterface;
}

void Framework4Orvex::Init() {
    InitDomesticSdkInterface();
    _sdkInterface->InitSdk();
}

void Framework4Orvex::InitDomesticSdkInterface() {
    _sdkInterface = std::make_unique<AndroidInterface>();
}

void Framework4Orvex::OnJavaMessage(const std::string& msg) {
    SdkMessage::Route(msg);
}

void Framework4Orvex::OnOCMessage(const std::string& msg) {
    SdkMessage::Route(msg);
}

void Framework4Orvex::OnIOSTipCallBack(const std::string& msg) {
    EventCenter::Trigger("evt_oniostipcallback_" + msg);
}

void Framework4Orvex::OnApplicationPause(bool paused) {
    // Swallows the first notification whatever its value: false, true, false raises nothing, then
    // 1, then 0.
    if (std::exchange(_first_foreward, false)) return;
    EventCenter::Trigger(Events::APPLICATION_PAUSE, {paused ? 1 : 0});
}

void SDKCallback::OnJavaMessage(const std::string& msg) {
    SdkMessage::Route(msg);
}

void SDKCallback::OnOCMessage(const std::string& msg) {
    SdkMessage::Route(msg);
}

// These strings are what the native side calls, so renaming a method must leave them unchanged.
ENGINE_REFLECT(Framework4Orvex) {
    type.Base<Component>()
        .Method("OnJavaMessage", &Framework4Orvex::OnJavaMessage)
        .Method("OnOCMessage", &Framework4Orvex::OnOCMessage)
        .Method("OnIOSTipCallBack", &Framework4Orvex::OnIOSTipCallBack);
}

ENGINE_REFLECT(SDKCallback) {
    type.Base<Component>()
        .Method("OnJavaMessage", &SDKCallback::OnJavaMessage)
        .Method("OnOCMessage", &SDKCallback::OnOCMessage);
}
