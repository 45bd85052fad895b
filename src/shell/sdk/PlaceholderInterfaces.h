#pragma once

#include "shell/core/UtilityDevice.h"
#include "shell/sdk/SDKInterface.h"

// The bridges of the platforms whose SDKs are not connected: they keep every operation of the facade. Only the macOS
// one describes its device, so only that one can log in.

class IOSInterface final : public SDKInterface {};
class OpenHarmonyInterface final : public SDKInterface {};
class MiniGameInterFace final : public SDKInterface {};

class MacInterface final : public SDKInterface {
public:
    MacInterface() {
        const std::string uuid = UtilityDevice::GetDeviceUUID();
        SetDeviceInfo(DeviceInfo{.uuid = uuid, .phoneType = "3", .mac = uuid});
    }
};
