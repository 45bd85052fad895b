// The two operations of `UtilityDevice` that need the SDK host. They are defined here so that core need not know it.

#include "engine/base/Preferences.h"
#include "shell/core/Global.h"
#include "shell/core/UtilityDevice.h"
#include "shell/sdk/Framework4Orvex.h"

bool UtilityDevice::InitLang() {
    std::string lang = Engine::Preferences::GetString("lang");
    if (lang.empty()) lang = Framework4Orvex::Instance()->sdkInterface().GetLangType().value_or("");
    if (lang.empty()) return false;
    Global::lang = lang;
    return true;
}

void UtilityDevice::OpenURL(const std::string& url) {
    Framework4Orvex::Instance()->sdkInterface().openUrl(url);
}
