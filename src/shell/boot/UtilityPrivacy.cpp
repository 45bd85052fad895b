#include "shell/boot/UtilityPrivacy.h"

#include "shell/core/Global.h"
#include "shell/core/UtilityDevice.h"
#include "shell/core/UtilityTime.h"
#include "shell/sdk/Framework4Orvex.h"

namespace Fish {
namespace {

void OpenPage(const std::string& page) {
    const std::string account = Framework4Orvex::Instance()->sdkInterface().GetDeleteAccountParams();
    UtilityDevice::OpenURL(page + "?t=" + UtilityTime::GetMinuteStamp() + "&" + account);
}

}  // namespace

void UtilityPrivacy::OpenUserProtocol() {
    OpenPage(Global::ProtocolUrl);
}

void UtilityPrivacy::OpenUserPrivacy() {
    OpenPage(Global::PrivacyUrl);
}

void UtilityPrivacy::OpenChildPrivacy() {
    OpenPage(Global::ChildPrivacyUrl);
}

}  // namespace Fish
