#include "shell/core/Global.h"

#include "engine/base/Settings.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

std::string Global::FishPackageName = "FishPackage";
std::string Global::RawPackageName = "RawPackage";
std::string Global::packageName = "com.qarvo.reel3d.official";
std::optional<std::string> Global::currentScene;
std::string Global::lang = "CN";
std::string Global::platform = "android";
std::string Global::displayVersion = "v1.230";
std::string Global::authorCode;
std::string Global::token;
std::string Global::jwttoken;
std::string Global::userPwd;
Engine::Json Global::userList;
std::string Global::loginTypeLeft = "qvAccount";
std::string Global::loginTypeRight;
std::string Global::loginTypeAuto = "ruvuze5";
std::string Global::realNameSdk = "ruvuze5";
std::string Global::exitSdk = "quitApp";
bool Global::disableCSGroup = false;
bool Global::disableCSButton = false;
bool Global::enableHandleEventException = true;
bool Global::enableYidunCaptcha = true;
std::string Global::webUrl;
std::string Global::cdnUrl1;
std::string Global::cdnUrl2;
std::string Global::cdnVer = "8.16n";
int32_t Global::buildVer = 1233;
std::optional<std::string> Global::resourceVer;
bool Global::needPassAntiAddiction = false;
std::string Global::clientId =
    "Android_8.16_qvGuest,qvAccount,yidunloginV2.alipay,yinlian,jingdong.0-hall20999.official.brelkakpl";
int32_t Global::cloudId = 160;
int32_t Global::gameId = 9999;
int32_t Global::dozaRoviId = 28;
int32_t Global::sdkGameID = 95687;
std::string Global::ProtocolUrl;
std::string Global::PrivacyUrl;
std::string Global::ChildPrivacyUrl;
std::string Global::sdkUrl;
std::string Global::srvUrl;

namespace {

bool AreOrigins(const Json& hosts) {
    return std::all_of(hosts.begin(), hosts.end(), [](const Json& host) {
        const std::string origin = JsonText(host);
        return (origin.starts_with("http://") || origin.starts_with("https://")) && !origin.ends_with('/');
    });
}

void ResetAddresses() {
    const std::string app = Settings::Text("hosts.app");
    const std::string agreements = Settings::Text("hosts.download") + "/agreement/qv/";
    Global::webUrl = app + "/kpl/web/";
    Global::cdnUrl1 = Settings::Text("hosts.cdn") + "/kpl/release/";
    Global::cdnUrl2 = app + "/kpl/release/";
    Global::ProtocolUrl = agreements + "Terms_of_Service.html";
    Global::PrivacyUrl = agreements + "newPrivacy.html";
    Global::ChildPrivacyUrl = agreements + "qv_18_policy.html";
    Global::SetServerUrl(Settings::Text("hosts.sdk") + "/");
}

const SettingRule hostsRule("hosts", "hold origins such as https://app.example.com, without a final slash", AreOrigins);
const bool followsSettings = (Settings::Changed().Add(ResetAddresses), true);

}  // namespace

void Global::SetServerUrl(const std::string& url) {
    sdkUrl = srvUrl = url;
}

ENGINE_REFLECT(Global) {
    type.Field("FishPackageName", &Global::FishPackageName)
        .Field("RawPackageName", &Global::RawPackageName)
        .Field("packageName", &Global::packageName)
        .Field("currentScene", &Global::currentScene)
        .Field("lang", &Global::lang)
        .Field("platform", &Global::platform)
        .Field("displayVersion", &Global::displayVersion)
        .Field("authorCode", &Global::authorCode)
        .Field("token", &Global::token)
        .Field("jwttoken", &Global::jwttoken)
        .Field("userPwd", &Global::userPwd)
        .Field("userList", &Global::userList)
        .Field("loginTypeLeft", &Global::loginTypeLeft)
        .Field("loginTypeRight", &Global::loginTypeRight)
        .Field("loginTypeAuto", &Global::loginTypeAuto)
        .Field("realNameSdk", &Global::realNameSdk)
        .Field("exitSdk", &Global::exitSdk)
        .Field("disableCSGroup", &Global::disableCSGroup)
        .Field("disableCSButton", &Global::disableCSButton)
        .Field("enableHandleEventException", &Global::enableHandleEventException)
        .Field("enableYidunCaptcha", &Global::enableYidunCaptcha)
        .Field("webUrl", &Global::webUrl)
        .Field("cdnUrl1", &Global::cdnUrl1)
        .Field("cdnUrl2", &Global::cdnUrl2)
        .Field("cdnVer", &Global::cdnVer)
        .Field("buildVer", &Global::buildVer)
        .Field("resourceVer", &Global::resourceVer)
        .Field("needPassAntiAddiction", &Global::needPassAntiAddiction)
        .Field("clientId", &Global::clientId)
        .Field("cloudId", &Global::cloudId)
        .Field("gameId", &Global::gameId)
        .Field("dozaRoviId", &Global::dozaRoviId)
        .Field("sdkGameID", &Global::sdkGameID)
        .Field("ProtocolUrl", &Global::ProtocolUrl)
        .Field("PrivacyUrl", &Global::PrivacyUrl)
        .Field("ChildPrivacyUrl", &Global::ChildPrivacyUrl)
        .Field("sdkUrl", &Global::sdkUrl)
        .Field("srvUrl", &Global::srvUrl)
        .Property("serverUrl", nullptr, &Global::SetServerUrl);
}
