#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "shell/sdk/SDKInterface.h"

/// The SDK host: it owns the platform's bridge, and raises the native SDK's messages on `EventCenter`. The native side
/// addresses them to its object and its receivers by name. Main thread only.
class Framework4Orvex final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "Framework4Orvex";

    /// The first use makes the host, on an object that survives scene loads, and initialises the SDK.
    static Engine::Ref<Framework4Orvex> Instance();

    /// A `NullReferenceError` when the bridge has not been built.
    SDKInterface& sdkInterface() const;

    /// Builds the bridge and initialises the SDK through it.
    void Init();

    /// These two only build the bridge, which is the Android one.
    void InitSdkInterface() { InitDomesticSdkInterface(); }
    void InitDomesticSdkInterface();

    /// Does nothing: this build has no overseas SDK.
    void InitHWSdkInterface() {}

    /// The receivers for Android and for iOS; see `SdkMessage::Route`.
    void OnJavaMessage(const std::string& msg);
    void OnOCMessage(const std::string& msg);

    /// Raises "evt_oniostipcallback_" followed by the tip.
    void OnIOSTipCallBack(const std::string& msg);

private:
    void OnApplicationPause(bool paused) override;

    std::unique_ptr<SDKInterface> _sdkInterface;
    bool _first_foreward = true;  ///< The engine's first notification only says that the app is running.
};

/// A second receiver of the native SDK's messages, for a scene to carry.
class SDKCallback final : public Engine::Component {
public:
    void OnJavaMessage(const std::string& msg);
    void OnOCMessage(const std::string& msg);
};
