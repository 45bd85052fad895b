#include "shell/boot/UtilityPrivacy.h"

#include "engine/base/Settings.h"
#include "engine/base/Text.h"

#include "shell/core/Global.h"
#include "shell/core/UtilityDevice.h"
#include "shell/core/UtilityTime.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;

namespace Fish {
namespace {

/// "https://host:port" in lower case, or empty for what is no absolute URL.
std::string OriginOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == url.npos) return {};
    return ToLower(url.substr(0, url.find_first_of("/?#", scheme + 3)));
}

/// Whether the page lies on one of the hosts of the settings, which alone may see the login token.
bool IsOnConfiguredHost(const std::string& page) {
    const std::string origin = OriginOf(page);
    for (const auto& [name, host] : Settings::Get("hosts").items()) {
        if (host.is_string() && !origin.empty() && OriginOf(host.get<std::string>() + "/") == origin) return true;
    }
    return false;
}

void OpenPage(const std::string& page) {
    const std::string stamped = page + "?t=" + UtilityTime::GetMinuteStamp();
    if (!IsOnConfiguredHost(page)) {
        Log::Warning(
            fmt::format("The page {} lies on none of the hosts of the settings: it opens without the account "
                        "parameters",
                        OriginOf(page).empty() ? page : OriginOf(page)));
        return UtilityDevice::OpenURL(stamped);
    }
    const std::string account = Framework4Orvex::Instance()->sdkInterface().GetDeleteAccountParams();
    UtilityDevice::OpenURL(stamped + "&" + account);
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
