/*
 * Two boot steps in a row: the first lets the SDK's answers override the addresses and versions in
 * Global, and the second asks the server chosen that way whether a newer app exists. The query is
 * built from Global::srvUrl, so the first step has to run before it. The second step then either
 * raises FoundNewApp and stays in its state, or moves on to FsmCreatePackage.
 */
#include "shell/boot/QueryStates.h"

#include <regex>

#include "engine/base/Text.h"
#include "engine/kit/RequestQueue.h"
#include "shell/boot/BootEvents.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/HttpManager.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;

namespace {

constexpr int AppQueryTimeoutSeconds = 5;

void LogAddresses(const char* moment) {
    GameLogger::InfoFormat(
        "FsmQuerySDKInfo,{5} launcher::Global.serverUrl = {0},Global.resourceVer = {1},"
        "Global.needPassAntiAddiction = {2},Global.cdnUrl1 = {3},Global.cdnVer = {4}",
        Global::srvUrl, Global::resourceVer, Global::needPassAntiAddiction, Global::cdnUrl1, Global::cdnVer,
        std::string(moment));
}

void TakeCdnUrl(const std::string& url) {
    // The first group is greedy and ends at a slash, so it takes all but the last folder before
    // the platform name. For an address that ends in "/fish/12/android", the root ends in "/fish/"
    // and the version is "12". The platform names match in lower case only.
    const std::regex rootAndVersion("(https?://.*/)([^/]+)/(android|ios|mac|windows|openharmony)/?");
    std::smatch match;
    if (!std::regex_search(url, match, rootAndVersion)) {
        // Without a match both roots and the version keep their earlier values, so they cannot end
        // up half replaced.
        return GameLogger::LogError("Parse new cdn url format error : " + url);
    }
    Global::cdnUrl1 = Global::cdnUrl2 = match[1];
    Global::cdnVer = match[2];
    GameLogger::Info("Use new cdn url = " + Global::cdnUrl1);
    GameLogger::Info("Use new cdn ver = " + Global::cdnVer);
}

}  // namespace

void FsmQuerySDKInfo::OnEnter() {
    GameLogger::Info("FsmQuerySDKInfo,not FISH_DEBUG!!!!!!!!!");
    ReportStep();
    LogAddresses("before");

    SDKInterface& sdk = Framework4Orvex::Instance()->sdkInterface();
    // A missing address and an empty one count alike: Global keeps the one it has.
    if (const std::string url = sdk.GetServerUrl().value_or(""); !url.empty()) Global::SetServerUrl(url);
    // A version that is not empty makes FsmUpdateManifest skip its version request, for both
    // packages.
    if (const SdkText version = sdk.GetCdnManifestVerForTest()) Global::resourceVer = version;

    const std::string antiAddiction = sdk.GetNeedPassAntiAddiction().value_or("");
    GameLogger::Info("FsmQuerySDKInfo,read needPassAntiAddiction from launcher is " + antiAddiction);
    // Only the exact text "true" turns the flag on. A missing answer or "True" turns it off.
    Global::needPassAntiAddiction = antiAddiction == "true";

    if (const std::string url = sdk.GetCdnUrl().value_or(""); !url.empty()) TakeCdnUrl(url);
    LogAddresses("after");
    ChangeState("FsmQueryAppInfo");
}

void FsmQueryAppInfo::OnEnter() {
    AnnounceStep();
    StartRoutine(RequestWebServer());
}

Routine FsmQueryAppInfo::RequestWebServer() {
    const std::string query = HttpManager::GetUrlParams({{"clientId", Global::clientId}});
    const std::string url = Global::srvUrl + "zorfish/api/hall/orx_app_store?" + query;
    // The parameters travel in the query string, and the body is just the JSON literal null.
    const HttpResponse response = co_await RequestQueue::Post(url, "null", AppQueryTimeoutSeconds);

    // A failed request and an unreadable answer both become a null value, so the one object test
    // below covers them together with answers such as a list or a number.
    const Json reply = response.Succeeded() ? TryParseJson(response.Body).value_or(Json()) : Json();
    if (!reply.is_object()) {
        // The logged address leaves out the query string and with it the client id. There is no
        // return here: the failure takes the branch to FsmCreatePackage below.
        GameLogger::LogWarningFormat("The app query {0} failed ({1}), so no new app is announced",
                                     Global::srvUrl + "zorfish/api/hall/orx_app_store",
                                     response.Succeeded() ? "the answer is no JSON object" : response.Error);
    }
    const auto text = [&](const char* member) { return SdkJson::Text(reply, member).value_or(""); };
    // Case is ignored here, so "True" counts as well as "true".
    const auto flag = [&](const char* member) { return ToLower(text(member)) == "true"; };
    if (SdkJson::Integer(reply, "code") == 0 && flag("isGotoAppStore")) {
        // No state change follows: the boot stays here until the panel that shows the new app is
        // closed.
        ResourceEventDefine::FoundNewApp::SendEvent(flag("isForce"), text("appStoreUrl"));
    } else {
        ChangeState("FsmCreatePackage");
    }
}
