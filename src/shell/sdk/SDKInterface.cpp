/*
 * Supplies what holds for every platform unless its bridge overrides it: answers taken from
 * `Global`, purchases reduced to an order, and the handling of captcha and live detection replies.
 * The constructor subscribes to the raw SDK events. Each handler reads the JSON message, then
 * calls the stored action or raises the event that the game listens for.
 */
#include "shell/sdk/SDKInterface.h"

#include "engine/base/Application.h"
#include "engine/plugins/CrashAgent.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Events.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/RoleData.h"
#include "shell/core/SdkEvents.h"

using namespace Engine;

namespace {

// Returns a reference into `args`, valid only as long as the list is. An empty list, a first value
// that is not JSON, and JSON that is no object, such as an array, all throw.
const Json& MessageOf(const Values& args) {
    const Json* message = args.empty() ? nullptr : args[0].Find<Json>();
    if (!message || !message->is_object()) throw InvalidCastError("A reply of the platform SDK must be a JSON object");
    return *message;
}

}  // namespace

// Subscribing here gives each bridge these handlers, even one that overrides nothing.
SDKInterface::SDKInterface() {
    EventCenter::Listen(SdkEvents::YIDUN_CAPTCHA_RETURN, {this, &SDKInterface::OnYidunCaptchaReturn});
    EventCenter::Listen(SdkEvents::YIDUN_CAPTCHA_FAILED, {this, &SDKInterface::OnYidunCaptchaFailed});
    EventCenter::Listen(SdkEvents::YIDUN_LIVE_DETECT_RETURN, {this, &SDKInterface::OnYidunLiveDetectReturn});
    EventCenter::Listen(SdkEvents::YIDUN_LIVE_DETECT_FAILED, {this, &SDKInterface::OnYidunLiveDetectFailed});
    EventCenter::Listen(SdkEvents::YIDUN_GET_LIVE_DETECT_INFO_RET,
                        {this, &SDKInterface::OnYidunGetLiveDetectInfoReturn});
    EventCenter::Listen(SdkEvents::YIDUN_GET_LIVE_DETECT_INFO_ERR,
                        {this, &SDKInterface::OnYidunGetLiveDetectInfoError});
}

void SDKInterface::AgreePrivacy() {
    GameLogger::Info("AgreePrivacy");
}

void SDKInterface::InitSdk() {
    // The call is virtual, so a bridge's own id is used. A null or empty answer leaves the id in
    // `Global` as it was.
    const std::string clientId = GetClientId().value_or("");
    if (!clientId.empty()) Global::clientId = clientId;
}

SdkText SDKInterface::GetClientId() {
    return Global::clientId;
}

SdkText SDKInterface::GetServerUrl() {
    return Global::sdkUrl;
}

SdkText SDKInterface::GetCdnUrl() {
    // No slash is put between root and version, so the root must end in one: "root/", "12" and
    // "android" give "root/12/android/".
    return Format("{0}{1}/{2}/", Global::cdnUrl1, Global::cdnVer, Global::platform);
}

SdkText SDKInterface::GetCdnManifestVerForTest() {
    return Global::resourceVer;
}

SdkText SDKInterface::GetNeedPassAntiAddiction() {
    return Global::needPassAntiAddiction ? "true" : "false";
}

void SDKInterface::loginByType(const std::string& typeName) {
    // Comes first because it also forgets the last login's token, so the guest login starts
    // without it. Any other type is only remembered here, and no request is sent.
    RememberLoginType(typeName);
    if (typeName == GuestLogin) loginByGuest();
}

// The count, the app info, the extra type and the user id do not reach the order. `doOrder` is
// virtual, so a bridge can replace the order step alone.
void SDKInterface::payDiamond(const SdkText& diamondId, const SdkText& /*diamondCount*/, const SdkText& diamondName,
                              const SdkText& diamondPrice, const SdkText& /*appInfo*/, const SdkText& prodOrderId,
                              int32_t /*typeExt*/, int64_t /*userId*/) {
    doOrder(diamondId, diamondName, diamondPrice, prodOrderId);
}

void SDKInterface::buyCoinDirect(const SdkText& prodId, const SdkText& prodName, const SdkText& /*prodCount*/,
                                 const SdkText& prodPrice, const SdkText& /*appInfo*/, const SdkText& prodOrderId,
                                 int32_t /*typeExt*/, int64_t /*userId*/) {
    doOrder(prodId, prodName, prodPrice, prodOrderId);
}

void SDKInterface::openUrl(const std::string& url) {
    Application::OpenURL(url);
}

void SDKInterface::ReportLogin() {
    // Reads the id at the time of the call, so `RoleData` must hold the new user before this runs.
    CrashAgent::SetUserId(std::to_string(RoleData::userId));
}

SdkText SDKInterface::GetBIParams() {
    // All keys are present with empty values, so a reader can parse the text and look up each one.
    return R"({"imei1": "", "imei2": "", "google_id": "", "oaid": "", "original_deviceid": "", "idfv": "", "idfa": ""})";
}

void SDKInterface::OnYidunCaptchaReturn(const Values& args) {
    const Json& message = MessageOf(args);
    // The action runs before the event, so listeners find its work done. Without an action the
    // event is still raised.
    if (yidunCaptchaAction) {
        yidunCaptchaAction(SdkJson::Text(message, "yidunCaptchaId"), SdkJson::Text(message, "yidunValidate"));
    }
    EventCenter::Trigger(Events::EVT_YIDUN_CAPTCHA_RETURN);
}

// Ignores its arguments, so a failure without a message does not throw. The stored action is not
// called.
void SDKInterface::OnYidunCaptchaFailed(const Values&) {
    EventCenter::Trigger(Events::EVT_YIDUN_CAPTCHA_FAILED);
}

void SDKInterface::OnYidunLiveDetectReturn(const Values& args) {
    EventCenter::Trigger(Events::EVT_YIDUN_LIVE_DETECT_RETURN, {SdkJson::Text(MessageOf(args), "token")});
}

void SDKInterface::OnYidunLiveDetectFailed(const Values& args) {
    EventCenter::Trigger(Events::EVT_YIDUN_LIVE_DETECT_FAILED, {SdkJson::Text(MessageOf(args), "msg")});
}

void SDKInterface::OnYidunGetLiveDetectInfoReturn(const Values& args) {
    const Json& message = MessageOf(args);
    // A missing code is not equal to 0 either, so it counts as a failure. Only an explicit 0 leads
    // to the action.
    if (SdkJson::Integer(message, "code") != 0) {
        EventCenter::Trigger(SdkEvents::MSG_LOGIN_FAILED);
    } else if (yidunFaceDetectAction) {
        yidunFaceDetectAction(SdkJson::Text(message, "sdk_yidun_face_track_id"), SdkJson::Text(message, "dun_token"));
    }
}

void SDKInterface::OnYidunGetLiveDetectInfoError(const Values& args) {
    // Without this, `MessageOf` would throw on an empty list.
    if (args.empty()) return;
    const Json& message = MessageOf(args);
    Json failure;
    // Wraps the flat reply in "result": code 7 with info "busy" becomes {"result": {"code": 7,
    // "info": "busy"}}. A missing code becomes 0 and a missing info an empty text, so both members
    // are always there.
    failure["result"] = {{"code", SdkJson::Integer(message, "code").value_or(0)},
                         {"info", SdkJson::Text(message, "info").value_or("")}};
    EventCenter::Trigger(SdkEvents::MSG_LOGIN_FAILED, {Value(std::move(failure))});
}

SDKInterface::YidunCaptchaCodeInfo::YidunCaptchaCodeInfo(std::string yidunCaptchaTrackId, std::string yidunCaptchaId,
                                                         std::string yidunValidate)
    : _trackId(std::move(yidunCaptchaTrackId)),
      _captchaId(std::move(yidunCaptchaId)),
      _validate(std::move(yidunValidate)) {}

// Writes under fixed request keys and replaces values already stored there; other parameters stay.
// The keys go into the request, so they must not be renamed along with the fields.
void SDKInterface::YidunCaptchaCodeInfo::UpdateParamDict(HttpManager::UrlParams& paramDict) const {
    paramDict["yidunCaptchaTrackId"] = _trackId;
    paramDict["yidunCaptchaId"] = _captchaId;
    paramDict["yidunValidate"] = _validate;
}

SDKInterface::YidunLiveFaceInfo::YidunLiveFaceInfo(std::string sdk_yidun_face_track_id, std::string dun_token)
    : _trackId(std::move(sdk_yidun_face_track_id)), _token(std::move(dun_token)) {}

// These keys are in snake case, unlike those of the captcha, and match the names that the live
// detection reply uses.
void SDKInterface::YidunLiveFaceInfo::UpdateParamDict(HttpManager::UrlParams& paramDict) const {
    paramDict["sdk_yidun_face_track_id"] = _trackId;
    paramDict["dun_token"] = _token;
}
