// The part of the facade that talks to the SDK server: signed requests, their replies, and the account pages.

#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "shell/core/EventCenter.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/RoleData.h"
#include "shell/core/SdkEvents.h"
#include "shell/core/StringExtension.h"
#include "shell/sdk/SDKInterface.h"
#include "shell/sdk/SecretMask.h"

using namespace Engine;

namespace {

constexpr int RequestTimeoutSeconds = 20;
constexpr const char* LoginTypeKey = "lastLoginType";
constexpr const char* LoginTokenKey = "lastLoginToken";
constexpr const char* ChargeFailedText = "充值失败，请稍后重试";

/// {"result": {"code": 0, …}}, read so that a request that failed and a body of another shape both have no code.
class Reply {
public:
    // A non-zero `httpCode` means the request itself failed, so its body is not parsed. `_whole`
    // then stays null, as it does for text that is not JSON, and both questions below answer no.
    Reply(int httpCode, const std::string& body) {
        if (httpCode == 0) _whole = TryParseJson(body).value_or(Json());
    }

    const Json& Whole() const { return _whole; }
    const Json& Result() const { return SdkJson::Member(_whole, "result"); }
    // An absent code never equals 0, so silence does not pass for success. Code 0 is accepted,
    // code 5 is refused, and a reply without a code is neither.
    bool Accepted() const { return Code() == 0; }
    bool Refused() const { return Code().value_or(0) != 0; }

private:
    std::optional<int32_t> Code() const { return SdkJson::Integer(Result(), "code"); }

    Json _whole;
};

void OnTokenReply(const std::string& token, int code, const std::string& body) {
    GameLogger::InfoFormat("loginByToken return {0} code={1}", code == 0 ? MaskSecrets(body, token) : body, code);
    const Reply reply(code, body);
    if (reply.Accepted()) return EventCenter::Trigger(SdkEvents::MSG_LOGIN_SUCCESS, {Value(reply.Result())});
    // Only an answer that carries a non-zero code erases the stored login. A failed request or an
    // unreadable body leaves it in `Preferences`, so a network fault does not cost the player the
    // remembered account.
    if (reply.Refused()) {
        Preferences::DeleteKey(LoginTypeKey);
        Preferences::DeleteKey(LoginTokenKey);
    }
    EventCenter::Trigger(SdkEvents::MSG_LOGIN_FAILED, {body});
}

void OnChargeReply(int code, const std::string& body) {
    const Reply reply(code, body);
    if (reply.Accepted()) return EventCenter::Trigger(SdkEvents::MSG_CHARGE_SUCCESS, {Value(reply.Whole())});
    // A refusal shows the server's own `info` if it has one. A failed request, or a refusal
    // without that text, falls back to the fixed message, so listeners get a text either way.
    const SdkText info = reply.Refused() ? SdkJson::Text(reply.Result(), "info") : std::nullopt;
    EventCenter::Trigger(SdkEvents::MSG_CHARGE_FAILED, {info.value_or(ChargeFailedText)});
}

HttpManager::UrlParams PurchaseParams(const std::string& packageName, const SdkText& prodId) {
    return {{"userId", std::to_string(RoleData::userId)},
            {"packageName", packageName},
            {"prodId", prodId.value_or("")},
            {"prodCount", "1"}};
}

}  // namespace

// Drops the token before it names the new type, so that a token left from an earlier login is not
// paired with another type.
void SDKInterface::RememberLoginType(const std::string& typeName) {
    Preferences::DeleteKey(LoginTokenKey);
    Preferences::SetString(LoginTypeKey, typeName);
}

void SDKInterface::loginByGuest() {
    // Comes first because `DeviceParams` throws when there is no device info; the remembered login
    // is then still untouched.
    HttpManager::UrlParams params = DeviceParams();
    RememberLoginType(GuestLogin);
    SendRequest("open/v4/user/ios/creategt?", std::move(params), {this, &SDKInterface::OnGuestReply});
}

void SDKInterface::OnGuestReply(int code, const std::string& body) {
    if (code != 0) return EventCenter::Trigger(SdkEvents::MSG_LOGIN_FAILED);
    const Reply reply(code, body);
    const SdkText token = SdkJson::Text(reply.Result(), "token");
    // A guest login takes two requests: this reply yields a token, and `loginByToken` uses it to
    // log in, which also changes the remembered type from the guest one to "qvAccount". Acceptance
    // without a token counts as a failure.
    if (reply.Accepted() && token) return loginByToken(token);
    EventCenter::Trigger(SdkEvents::MSG_LOGIN_FAILED, {body});
}

void SDKInterface::loginByToken(const SdkText& token) {
    HttpManager::UrlParams params = DeviceParams();
    params["token"] = token.value_or("");
    RememberLoginType("qvAccount");
    // The callback holds its own copy of the token, so that `OnTokenReply` can mask it wherever
    // the reply repeats it.
    SendRequest("open/v4/user/ios/lbtoken?", std::move(params), std::bind_front(OnTokenReply, token.value_or("")));
}

void SDKInterface::doOrder(const SdkText& prodId, const SdkText& /*prodName*/, const SdkText& /*prodPrice*/,
                           const SdkText& prodOrderId) {
    HttpManager::UrlParams params = PurchaseParams("ios.qarvo.reel3d.qvfx", prodId);
    params["prodOrderId"] = prodOrderId.value_or("");
    // The reply is dropped, so an order that fails raises no event from here.
    SendRequest("open/v4/sk/ios/order?", std::move(params), [](int, const std::string&) {});
}

void SDKInterface::doCharge(const SdkText& prodId, const SdkText& /*prodName*/, const SdkText& /*prodPrice*/,
                            const SdkText& /*prodOrderId*/, int32_t vipLevel) {
    HttpManager::UrlParams params = PurchaseParams(Global::packageName, prodId);
    params["fish_vip_level"] = std::to_string(vipLevel);
    SendRequest("open/v4/pay/charge?", std::move(params), OnChargeReply);
}

HttpManager::UrlParams SDKInterface::DeviceParams() const {
    if (!_deviceInfo) {
        throw InvalidOperationError("Logging in needs deviceInfo, which this platform's bridge has not filled in");
    }
    return {{"idfa", _deviceInfo->idfa},
            {"uuid", _deviceInfo->uuid},
            {"uuid_v4", _deviceInfo->uuid},
            {"phoneType", _deviceInfo->phoneType},
            {"mac", _deviceInfo->mac}};
}

// Adds the parameters that all requests here share. Absent device texts go out as empty ones, so
// their names are present either way. Each caller's path ends in "?", since the encoded parameters
// follow it directly, and `Global::sdkUrl` has to end in a slash because the paths do not start
// with one.
void SDKInterface::SendRequest(const char* path, HttpManager::UrlParams params, HttpManager::Callback onReply) {
    params.insert({{"appId", appId},
                   {"clientId", Global::clientId},
                   {"original_deviceid", GetOriginalDeviceId().value_or("")},
                   {"adTraceNamespace", GetAdTraceNamespace().value_or("")},
                   {"adTraceAid", GetAdTraceAid().value_or("")},
                   {"BIParams", GetBIParams().value_or("")},
                   {"sdk_yidun_device_id", GetFingerPointId().value_or("")}});
    const std::string url = Global::sdkUrl + path + HttpManager::GetUrlParams(params);
    HttpManager::Inst()->HttpGet(url, RequestTimeoutSeconds, std::move(onReply));
}

// `ischannel` is "0" only when `realNameSdk` is "qarvo"; any other value, even an empty one, gives
// "1". `sdkurl` goes out without its last character, the slash that `SendRequest` relies on.
std::string SDKInterface::GetDeleteAccountParams() {
    const HttpManager::UrlParams params = {
        {"sdkurl", StringExtension::RemoveLastChar(Global::sdkUrl)},
        {"appid", std::to_string(Global::sdkGameID)},
        {"clientid", Global::clientId},
        {"uid", std::to_string(RoleData::userId)},
        {"roleid", "0"},
        {"gameid", std::to_string(Global::sdkGameID)},
        {"cloudid", std::to_string(Global::cloudId)},
        {"gamename", "潮汐渔场"},
        {"certification", "1"},
        {"ischannel", Global::realNameSdk == "qarvo" ? "0" : "1"},
        {"qvsdktoken", Global::token},
    };
    return HttpManager::GetUrlParamsWithNicai("sign", params);
}

void SDKInterface::DeleteAccount() {
    Application::OpenURL(Settings::Text("hosts.account") + "/appCancel/note.html?" + GetDeleteAccountParams());
}
