/*
 * Carries the game's SDK requests over to static methods of two Java classes. Requests take one of
 * two routes: commands are packed into a JSON object with a "cmd" key and go through
 * callSDKFunction and CallNativeCommand to a single Java entry point, while the rest call a Java
 * method of their own through Call. Answers that Java gives at once are return values; the
 * constructor also subscribes to events for news that arrives later. The handles made in the
 * constructor supply the class names, so they must exist before any call.
 */
#include "shell/sdk/AndroidInterface.h"

#include "engine/base/Application.h"
#include "engine/plugins/CrashAgent.h"
#include "shell/core/EventCenter.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/SdkEvents.h"
#include "shell/core/UtilityDevice.h"

using namespace Engine;

namespace {

constexpr int Indent = 2;

/// Calls a static method of the class of `object`. The Java types are those of `args` and `Result`.
template <class Result = std::monostate>
Result Call(const JavaHandle& object, const char* method, const JavaArgs& args = {}) {
    // A default-made Result serves only to name the Java return type: int32_t stands for int and
    // int64_t for long. With no Result given, std::monostate takes its place and the value is
    // ignored.
    const JavaType type = JavaType::KindOf(Result());
    // std::get throws if the bridge hands back another alternative than Result, so the template
    // argument has to agree with the Java method.
    return std::get<Result>(JavaBridge::Current().CallStatic(object->ClassName(), method, args, type));
}

// An absent text becomes a JSON null, so its key stays in the command and differs from an empty
// text.
Json ToJson(const SdkText& text) {
    return text ? Json(*text) : Json();
}

}  // namespace

AndroidInterface::AndroidInterface()
    : frameworkHelper(JavaBridge::Current().New(FrameworkClass)), sdkManager(JavaBridge::Current().New(ManagerClass)) {
    SetDeviceInfo(DeviceInfo{.uuid = UtilityDevice::GetDeviceUUID()});
    EventCenter::Listen(SdkEvents::MSG_THIRD_EXTEND_SUCCESS, {this, &AndroidInterface::OnThirdExtendSuccess});
    EventCenter::Listen(SdkEvents::MSG_THIRD_EXTEND_FAILED, {this, &AndroidInterface::OnThirdExtendFailed});
    EventCenter::Listen(SdkEvents::NATIVE_SCREEN_SIZE_CHANGED, {this, &AndroidInterface::OnNativeScreenSizeChanged});
}

// The command crosses as one string, so a new command needs no new Java signature, only a "cmd"
// value and keys that the Java side knows.
void AndroidInterface::callSDKFunction(const Json& json) {
    CallNativeCommand(WriteJson(json, Indent));
}

SdkText AndroidInterface::getTypeName(const SdkText& typeName) {
    return Call<SdkText>(sdkManager, "getTypeName", {typeName});
}

void AndroidInterface::InitSdk() {
    SDKInterface::InitSdk();
    // The address is read at this moment, so Global::sdkUrl has to be set before. Light mode is
    // sent as the text "true", not as a JSON boolean.
    callSDKFunction({{"cmd", "initSdk"}, {"loginUrl", Global::sdkUrl}, {"isLightMode", "true"}});
}

// Passes the text on as it is; a caller who comes here directly must supply finished JSON.
void AndroidInterface::CallNativeCommand(const SdkText& data) {
    Call(frameworkHelper, "callSDKFunction", {data});
}

void AndroidInterface::loginByType(const std::string& loginType) {
    // Runs ahead of the branch, so a guest login chosen here is remembered too. A direct call of
    // loginByGuest does not record the type.
    RememberLoginType(loginType);
    if (loginType == GuestLogin) return loginByGuest();
    callSDKFunction({{"cmd", "loginByType"}, {"loginType", loginType}});
}

void AndroidInterface::loginByGuest() {
    callSDKFunction({{"cmd", "loginByType"}, {"loginType", GuestLogin}});
}

void AndroidInterface::loginByToken(const SdkText& token) {
    // Without a token the key is still sent, with null as its value.
    callSDKFunction({{"cmd", "loginByToken"}, {"token", ToJson(token)}});
}

void AndroidInterface::logoutAccount() {
    callSDKFunction({{"cmd", "logoutAccount"}});
}

void AndroidInterface::upgradeAccount() {
    callSDKFunction({{"cmd", "upgradeAccount"}});
}

// Count and price travel as text, exactly as given; just typeExt and userId are JSON numbers.
void AndroidInterface::payDiamond(const SdkText& diamondId, const SdkText& diamondCount, const SdkText& diamondName,
                                  const SdkText& diamondPrice, const SdkText& appInfo, const SdkText& prodOrderId,
                                  int32_t typeExt, int64_t userId) {
    callSDKFunction({{"cmd", "payDiamond"},
                     {"diamondId", ToJson(diamondId)},
                     {"diamondCount", ToJson(diamondCount)},
                     {"diamondName", ToJson(diamondName)},
                     {"diamondPrice", ToJson(diamondPrice)},
                     {"appInfo", ToJson(appInfo)},
                     {"prodOrderId", ToJson(prodOrderId)},
                     {"typeExt", typeExt},
                     {"userId", userId}});
}

// Same layout as payDiamond, but the keys begin with "prod", and the order of name and count in
// the parameters is swapped. All are texts, so the compiler does not notice a mix-up.
void AndroidInterface::buyCoinDirect(const SdkText& prodId, const SdkText& prodName, const SdkText& prodCount,
                                     const SdkText& prodPrice, const SdkText& appInfo, const SdkText& prodOrderId,
                                     int32_t typeExt, int64_t userId) {
    callSDKFunction({{"cmd", "buyCoinDirect"},
                     {"prodId", ToJson(prodId)},
                     {"prodName", ToJson(prodName)},
                     {"prodCount", ToJson(prodCount)},
                     {"prodPrice", ToJson(prodPrice)},
                     {"appInfo", ToJson(appInfo)},
                     {"prodOrderId", ToJson(prodOrderId)},
                     {"typeExt", typeExt},
                     {"userId", userId}});
}

// The name goes under the key "sdk", unlike the parameter.
void AndroidInterface::sdkExit(const SdkText& sdkName) {
    callSDKFunction({{"cmd", "ask_sdk_exit_ornot"}, {"sdk", ToJson(sdkName)}});
}

void AndroidInterface::showCollectedUserInfo() {
    callSDKFunction({{"cmd", "showCollectedUserInfo"}});
}

void AndroidInterface::showCollectedThirdInfo() {
    callSDKFunction({{"cmd", "showCollectedThirdInfo"}});
}

// Like the getters below it, asks Java on every call and keeps nothing, so a caller in a hot path
// should hold on to the result.
SdkText AndroidInterface::GetClientId() {
    return Call<SdkText>(frameworkHelper, "getClientId");
}

SdkText AndroidInterface::GetServerUrl() {
    return Call<SdkText>(frameworkHelper, "getServerUrl");
}

SdkText AndroidInterface::GetCdnUrl() {
    return Call<SdkText>(frameworkHelper, "getCdnUrl");
}

SdkText AndroidInterface::GetCdnManifestVerForTest() {
    return Call<SdkText>(frameworkHelper, "getCdnManifestVerForTest");
}

SdkText AndroidInterface::GetNeedPassAntiAddiction() {
    return Call<SdkText>(frameworkHelper, "getNeedPassAntiAddiction");
}

SdkText AndroidInterface::GetSdkClientVersion() {
    return Call<SdkText>(frameworkHelper, "getSdkClientVersion");
}

SdkText AndroidInterface::GetPackageSignature() {
    return Call<SdkText>(frameworkHelper, "getPackageSignature");
}

SdkText AndroidInterface::GetLangType() {
    return Call<SdkText>(frameworkHelper, "getLangType");
}

void AndroidInterface::AgreePrivacy() {
    Call(frameworkHelper, "agreePrivacy");
}

// Calls its Java method directly instead of sending a command as showCollectedThirdInfo does. The
// Java name ends in "BeforePrivacy", not "BeforeInit".
void AndroidInterface::showCollectedThirdInfoBeforeInit() {
    Call(frameworkHelper, "showCollectedThirdInfoBeforePrivacy");
}

void AndroidInterface::RequestStoragePerm() {
    Call(frameworkHelper, "requestStoragePerm");
    // Follows the request without looking at its outcome, so the handler is enabled whether or not
    // the permission is granted.
    CrashAgent::EnableExceptionHandler();
}

void AndroidInterface::ShowYidunCaptcha(YidunAction action) {
    // The base class gets the action before Java is called, so it is already handed over if an
    // answer comes quickly. The action is moved from and must not be used after this line.
    SDKInterface::ShowYidunCaptcha(std::move(action));
    Call(frameworkHelper, "showYidunCaptcha");
}

void AndroidInterface::ShowYidunLiveDetect() {
    Call(frameworkHelper, "showYidunLiveDetect");
}

// The id is an int here, while ReportUserInfo passes a long. Argument types form the Java
// signature, so widening the parameter would look for a different method.
void AndroidInterface::surveySetNewUserInfo(int32_t userId, const SdkText& jwtToken) {
    Call(frameworkHelper, "surveySetNewUserInfo", {userId, jwtToken});
}

void AndroidInterface::Survey(const SdkText& citizenId, const SdkText& citizenName) {
    Call(frameworkHelper, "survey", {citizenId, citizenName});
}

void AndroidInterface::refreshSurveyInfo() {
    Call(frameworkHelper, "refreshSurveyInfo");
}

SdkText AndroidInterface::GetOriginalDeviceId() {
    // Null and empty both count as not known yet, so Java is asked again on each call until it
    // gives a real id. From then on the kept one is returned.
    if (originalDeviceId.value_or("").empty()) originalDeviceId = Call<SdkText>(sdkManager, "getDeviceId");
    return originalDeviceId;
}

SdkText AndroidInterface::GetFingerPointId() {
    // Kept by the same rule as the device id, but fetched from the other Java class.
    if (fingerPointId.value_or("").empty()) fingerPointId = Call<SdkText>(frameworkHelper, "getFingerPointId");
    return fingerPointId;
}

// Not kept, unlike the two ids above: each call asks Java anew.
SdkText AndroidInterface::GetOaid() {
    return Call<SdkText>(sdkManager, "getOaid");
}

SdkText AndroidInterface::GetAdTraceNamespace() {
    return Call<SdkText>(sdkManager, "getAdTraceNamespace");
}

SdkText AndroidInterface::GetAdTraceAid() {
    return Call<SdkText>(sdkManager, "getAdTraceAid");
}

SdkText AndroidInterface::GetBIParams() {
    return Call<SdkText>(frameworkHelper, "getBIParams");
}

// Width and height come from two separate calls and are turned from integers into the vector's
// floats.
Vector2 AndroidInterface::GetDisplayMetrics() {
    const auto width = Call<int32_t>(frameworkHelper, "getDisplayWidth");
    const auto height = Call<int32_t>(frameworkHelper, "getDisplayHeight");
    return Vector2(width, height);
}

int32_t AndroidInterface::GetScreenOrientation() {
    return Call<int32_t>(frameworkHelper, "getScreenOrientation");
}

int32_t AndroidInterface::GetScreenNotchSize() {
    return Call<int32_t>(frameworkHelper, "getNotchSize");
}

// A long, since the value may exceed 2147483647, the most an int can hold.
int64_t AndroidInterface::GetDeviceAvailableSpace() {
    return Call<int64_t>(frameworkHelper, "getDeviceAvailableSpace");
}

std::optional<Bytes> AndroidInterface::readAssetFile(const SdkText& path) {
    return Call<JavaBytes>(frameworkHelper, "getFileData", {path});
}

SdkText AndroidInterface::ReadClipboard() {
    return Call<SdkText>(frameworkHelper, "readTextFromClipboard");
}

void AndroidInterface::WriteClipboard(const SdkText& text) {
    Call(frameworkHelper, "writeTextToClipboard", {text});
}

bool AndroidInterface::isWXAppInstalled() {
    return Call<bool>(frameworkHelper, "isWXAppInstalled");
}

void AndroidInterface::OpenAPP(const SdkText& app) {
    Call(frameworkHelper, "openApp", {app});
}

void AndroidInterface::openUrl(const std::string& url) {
    // Anything that is not a web page is dropped silently; the caller gets no sign of it.
    if (Engine::Application::IsWebPage(url)) Call(frameworkHelper, "openUrl", {url});
}

void AndroidInterface::RatePraise() {
    Call(frameworkHelper, "jumpAppMarket");
}

// The arguments are matched by position: three texts, then the int.
void AndroidInterface::ShowElva(const SdkText& showConversationFlag, const SdkText& userId, const SdkText& userName,
                                int32_t vip) {
    Call(frameworkHelper, "showAIHelp", {showConversationFlag, userId, userName, vip});
}

void AndroidInterface::InstallApk(const SdkText& path) {
    Call(frameworkHelper, "installAPK", {path});
}

void AndroidInterface::RestartGame() {
    Call(frameworkHelper, "doRestart");
}

// The switch goes to the manager class as an int; a bool would ask for another Java signature.
void AndroidInterface::SetRangerAppLog(int32_t enable) {
    Call(sdkManager, "setAppLogEnabled", {enable});
}

void AndroidInterface::ReportUserInfo(int64_t userId, const SdkText& userName, int32_t level) {
    Call(frameworkHelper, "setUserInfo", {userId, userName, level});
}

void AndroidInterface::ReportRegister(int64_t userId) {
    // The cast selects the int form of the Java method, whereas setUserInfo takes the same id as a
    // long.
    Call(frameworkHelper, "onRegister", {static_cast<int32_t>(userId)});
}

// Only the price reaches Java; the product is part of the common interface and is not used here.
void AndroidInterface::ReportPay(const SdkText& /*product*/, int32_t price) {
    Call(frameworkHelper, "onPay", {price});
}

void AndroidInterface::ReportGunUp(int64_t multiple) {
    Call(frameworkHelper, "onGunUp", {multiple});
}

void AndroidInterface::ReportBankrupt() {
    Call(frameworkHelper, "onBankrupt");
}

void AndroidInterface::ReportCertificate() {
    Call(frameworkHelper, "onCertificate");
}

// Java's number is returned uninterpreted, so its meaning is left to the caller.
int32_t AndroidInterface::IsAllowedNotification() {
    return Call<int32_t>(frameworkHelper, "isAllowedNotification");
}

void AndroidInterface::RequestNotificationPerm() {
    Call(frameworkHelper, "requestNotificationPerm");
}

void AndroidInterface::PushLocalNotification(int32_t alarmId, int64_t delay, const SdkText& title,
                                             const SdkText& subText, const SdkText& content, const SdkText& param) {
    // The four texts share one JSON object, in which a missing one is null. The id and the delay
    // stay outside it as arguments of their own.
    const Json notification = {
        {"title", ToJson(title)}, {"subText", ToJson(subText)}, {"content", ToJson(content)}, {"param", ToJson(param)}};
    // Java takes the delay last, after the JSON, though it is the second parameter here. The delay
    // must remain 64 bits wide to match a Java long.
    Call(frameworkHelper, "pushLocalNotification", {alarmId, WriteJson(notification, Indent), delay});
}

// Takes the id that was given to PushLocalNotification.
void AndroidInterface::CancelLocalNotification(int32_t alarmId) {
    Call(frameworkHelper, "cancelLocalNotification", {alarmId});
}

SdkText AndroidInterface::GetNotificationParam() {
    return Call<SdkText>(frameworkHelper, "getNotificationParam");
}

// The values of the event are ignored and the size is asked of Java afresh. It is only logged;
// nothing here changes the resolution.
void AndroidInterface::OnNativeScreenSizeChanged(const Values&) {
    const Vector2Int size(GetDisplayMetrics());
    GameLogger::InfoFormat("Fix screen resolution by android : width={0} height={1}", size.x, size.y);
}
