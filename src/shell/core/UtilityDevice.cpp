#include "shell/core/UtilityDevice.h"

#include "engine/base/Application.h"
#include "engine/base/Crypto.h"
#include "engine/base/Preferences.h"
#include "engine/native/JavaBridge.h"
#include "shell/core/Global.h"
#include "shell/core/UtilityEncode.h"

using namespace Engine;

namespace {

constexpr const char* FirstRunKey = "FIRST_RUN_APP";
constexpr const char* DeviceUuidKey = "device_uuid";

JavaString ReadVersionName(JavaBridge& java) {
    const auto activity = std::get<JavaHandle>(
        java.GetStaticField(JavaBridge::PlayerClass, "currentActivity", JavaType::Class("android.app.Activity")));
    const auto manager = std::get<JavaHandle>(
        java.Call(activity, "getPackageManager", {}, JavaType::Class("android.content.pm.PackageManager")));
    const JavaValue packageName = java.Call(activity, "getPackageName", {}, JavaType::String);
    const auto info = std::get<JavaHandle>(
        java.Call(manager, "getPackageInfo", {packageName, 0}, JavaType::Class("android.content.pm.PackageInfo")));
    return std::get<JavaString>(java.GetField(info, "versionName", JavaType::String));
}

}  // namespace

int UtilityDevice::_firstRunValue = -1;
std::string UtilityDevice::_androidSystemVersion;

bool UtilityDevice::IsFirstRunApp() {
    if (_firstRunValue == -1) {
        _firstRunValue = Preferences::GetInt(FirstRunKey, 1);
        if (_firstRunValue == 1) {
            Preferences::SetInt(FirstRunKey, 0);
            Preferences::Save();
        }
    }
    return _firstRunValue > 0;
}

std::string UtilityDevice::GetDeviceUUID() {
    std::string uuid = Preferences::GetString(DeviceUuidKey);
    if (uuid.empty()) {
        uuid = GenerateDeviceUUID();
        Preferences::SetString(DeviceUuidKey, uuid);
        Preferences::Save();
    }
    return uuid;
}

std::string UtilityDevice::GenerateDeviceUUID() {
    return UtilityEncode::GetMd5(Crypto::NewGuid());
}

std::string UtilityDevice::GetAndroidSystemVersion() {
    if (_androidSystemVersion.empty()) _androidSystemVersion = ReadVersionName(JavaBridge::Current()).value_or("");
    if (_androidSystemVersion.empty()) _androidSystemVersion = "unknown";
    return _androidSystemVersion;
}

std::string UtilityDevice::GetDeviceName() {
    return "android";
}

std::string UtilityDevice::GetLang() {
    return Global::lang;
}

void UtilityDevice::ApplicationQuit() {
    JavaBridge::Current().CallStatic("java.lang.System", "exit", {0}, JavaType::Void);
}

void UtilityDevice::KillProcess() {
    Application::Quit(0);
}
