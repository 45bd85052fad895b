/*
 * Carries the platform-neutral operations of `SDKInterface` over to Android's Java side.
 * `Framework4Orvex` builds the bridge, calls `InitSdk` on it as a second step, and hands it out as
 * an `SDKInterface&`. Operations with a return type answer the caller directly, while the SDK's
 * messages come in through `Framework4Orvex::OnJavaMessage`, which passes them to
 * `SdkMessage::Route`. What is not overridden here, such as `doCharge`, `DeleteAccount` and
 * `ReportLogin`, runs as the base class has it.
 */
#pragma once

#include "engine/native/JavaBridge.h"
#include "shell/sdk/SDKInterface.h"

/// The bridge to the Android SDK: static calls on two Java classes, some direct and some as JSON commands. The SDK
/// replies with messages to `Framework4Orvex`. A call that fails is a `JavaError`. Main thread only.
class AndroidInterface final : public SDKInterface {
public:
    // Both names must match the Java classes exactly, package included. A build step that shrinks
    // or renames Java code has to keep them.
    static constexpr const char* FrameworkClass = "com.qarvo.main.FrameworkHelper";
    static constexpr const char* ManagerClass = "com.qarvo.libs.sdk.SDKManager";

    // The base constructor has run by now, so the handlers for captcha and live detection replies
    // are already listening.
    AndroidInterface();

    /// Sends a command: an object whose first member, "cmd", names it.
    void callSDKFunction(const Engine::Json& json);
    // Neither this nor `callSDKFunction` is part of the facade, so they cannot be called through
    // the reference that `sdkInterface()` returns.
    SdkText getTypeName(const SdkText& typeName);

    // Commands.
    void InitSdk() override;
    void CallNativeCommand(const SdkText& data) override;
    // The base version calls `RememberLoginType` before it logs in. An override replaces that step
    // too, unless it makes the call itself.
    void loginByType(const std::string& loginType) override;
    void loginByGuest() override;
    void loginByToken(const SdkText& token) override;
    void logoutAccount() override;
    void upgradeAccount() override;
    // Receives all eight arguments, where the base version passes only four of them on to
    // `doOrder`. The same holds for `buyCoinDirect`.
    void payDiamond(const SdkText& diamondId, const SdkText& diamondCount, const SdkText& diamondName,
                    const SdkText& diamondPrice, const SdkText& appInfo, const SdkText& prodOrderId, int32_t typeExt,
                    int64_t userId) override;
    void buyCoinDirect(const SdkText& prodId, const SdkText& prodName, const SdkText& prodCount,
                       const SdkText& prodPrice, const SdkText& appInfo, const SdkText& prodOrderId, int32_t typeExt,
                       int64_t userId) override;
    void sdkExit(const SdkText& sdkName) override;
    void showCollectedUserInfo() override;
    void showCollectedThirdInfo() override;

    // Configuration.
    SdkText GetClientId() override;
    SdkText GetServerUrl() override;
    SdkText GetCdnUrl() override;
    SdkText GetCdnManifestVerForTest() override;
    SdkText GetNeedPassAntiAddiction() override;
    SdkText GetSdkClientVersion() override;
    SdkText GetPackageSignature() override;
    SdkText GetLangType() override;

    // Consent and checks.
    void AgreePrivacy() override;
    void showCollectedThirdInfoBeforeInit() override;
    void RequestStoragePerm() override;
    // The base version stores the action in `yidunCaptchaAction`, from where the handler of the
    // captcha reply calls it. An action that is not stored there is not called.
    void ShowYidunCaptcha(YidunAction action) override;
    void ShowYidunLiveDetect() override;
    void surveySetNewUserInfo(int32_t userId, const SdkText& jwtToken) override;
    void Survey(const SdkText& citizenId, const SdkText& citizenName) override;
    void refreshSurveyInfo() override;

    // Identifiers.
    SdkText GetOriginalDeviceId() override;
    // `BI` asks for this and for the original device id again at each report for as long as the
    // answer is null or empty, so expect repeated calls.
    SdkText GetFingerPointId() override;
    SdkText GetOaid() override;
    SdkText GetAdTraceNamespace() override;
    SdkText GetAdTraceAid() override;
    SdkText GetBIParams() override;

    // The device and its other apps.
    Engine::Vector2 GetDisplayMetrics() override;
    int32_t GetScreenOrientation() override;
    int32_t GetScreenNotchSize() override;
    int64_t GetDeviceAvailableSpace() override;
    std::optional<Engine::Bytes> readAssetFile(const SdkText& path) override;
    SdkText ReadClipboard() override;
    void WriteClipboard(const SdkText& text) override;
    bool isWXAppInstalled() override;
    void OpenAPP(const SdkText& app) override;
    void openUrl(const std::string& url) override;
    void RatePraise() override;
    void ShowElva(const SdkText& showConversationFlag, const SdkText& userId, const SdkText& userName,
                  int32_t vip) override;
    void InstallApk(const SdkText& path) override;
    void RestartGame() override;

    // Reports.
    void SetRangerAppLog(int32_t enable) override;
    void ReportUserInfo(int64_t userId, const SdkText& userName, int32_t level) override;
    void ReportRegister(int64_t userId) override;
    void ReportPay(const SdkText& product, int32_t price) override;
    void ReportGunUp(int64_t multiple) override;
    void ReportBankrupt() override;
    void ReportCertificate() override;

    // Notifications.
    int32_t IsAllowedNotification() override;
    void RequestNotificationPerm() override;
    void PushLocalNotification(int32_t alarmId, int64_t delay, const SdkText& title, const SdkText& subText,
                               const SdkText& content, const SdkText& param) override;
    void CancelLocalNotification(int32_t alarmId) override;
    SdkText GetNotificationParam() override;

private:
    // The results of third-party extensions are the game logic's to act on.
    void OnThirdExtendSuccess(const Engine::Values& /*args*/) {}
    void OnThirdExtendFailed(const Engine::Values& /*args*/) {}
    void OnNativeScreenSizeChanged(const Engine::Values& args);

    // The two handles are members, so they live exactly as long as the bridge.
    Engine::JavaHandle frameworkHelper;
    Engine::JavaHandle sdkManager;
};
