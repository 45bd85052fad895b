#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/base/Value.h"
#include "engine/math/Vector.h"
#include "shell/core/HttpManager.h"
#include "shell/sdk/SdkMessage.h"

// The operations that do nothing here keep their parameters' names, for those who call or override them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

/// The one way to the platform SDK: login, payment, checks, notifications and facts about the device. Each platform's
/// bridge overrides what its SDK serves. For the rest, this class answers from `Global` or with a neutral value, and
/// asks the SDK server itself. Replies arrive as events named in `SdkEvents` and `Events`.
///
/// `Framework4Orvex` owns the one in use. Main thread only.
class SDKInterface : public Engine::Object {
public:
    struct DeviceInfo {
        std::string idfa;
        std::string uuid;
        std::string phoneType;
        std::string mac;
    };

    /// The result of a check, which the game logic adds to the parameters of the request that called for it.
    class YidunVerifyInfo {
    public:
        virtual ~YidunVerifyInfo() = default;
        virtual void UpdateParamDict(HttpManager::UrlParams& paramDict) const = 0;
    };
    class YidunCaptchaCodeInfo;
    class YidunLiveFaceInfo;

    /// Takes what identifies a check, and the proof that it was passed.
    using YidunAction = Engine::Delegate<void(const SdkText& id, const SdkText& proof)>;

    static constexpr const char* appId = "95687";

    // The codes with which the SDK server asks for a check.
    static constexpr int32_t ERR_YIDUN_CAPTCHA_CODE = 11394;
    static constexpr int32_t ERR_YIDUN_LIVE_FACE = 11978;

    YidunAction yidunCaptchaAction;  ///< The last one given to `ShowYidunCaptcha`; every captcha reply calls it.
    YidunAction yidunFaceDetectAction;
    bool hasDeviceAccount = true;

    SDKInterface();

    /// Null unless the bridge has filled it in.
    const std::optional<DeviceInfo>& deviceInfo() const { return _deviceInfo; }
    void SetDeviceInfo(std::optional<DeviceInfo> info) { _deviceInfo = std::move(info); }

    virtual void AgreePrivacy();

    /// Takes the SDK's client id into `Global`, if it has one.
    virtual void InitSdk();
    virtual void CallNativeCommand(const SdkText& cmd) {}

    virtual SdkText GetClientId();
    virtual SdkText GetServerUrl();

    /// "<root><version>/<platform>/".
    virtual SdkText GetCdnUrl();
    virtual SdkText GetCdnManifestVerForTest();

    /// "true" or "false".
    virtual SdkText GetNeedPassAntiAddiction();

    virtual double GetProcMemoryAvailable() { return -1.0; }
    virtual double GetProcessMemoryUsage() { return -1.0; }
    virtual SdkText GetOriginalDeviceId() { return ""; }
    virtual SdkText GetOaid() { return ""; }
    virtual SdkText GetAdTraceNamespace() { return ""; }
    virtual SdkText GetAdTraceAid() { return ""; }

    virtual void sdkExit(const SdkText& sdkName) {}
    virtual void logoutAccount() {}
    virtual void showCollectedUserInfo() {}
    virtual void showCollectedThirdInfo() {}
    virtual void showCollectedThirdInfoBeforeInit() {}

    /// Remembers the type, and logs in if it is "qvGuest".
    virtual void loginByType(const std::string& typeName);

    /// These two end in `MSG_LOGIN_SUCCESS` or `MSG_LOGIN_FAILED`. Without `deviceInfo` they are an
    /// `InvalidOperationError`.
    virtual void loginByGuest();
    virtual void loginByToken(const SdkText& token);
    virtual bool isWXAppInstalled() { return false; }

    virtual void payDiamond(const SdkText& diamondId, const SdkText& diamondCount, const SdkText& diamondName,
                            const SdkText& diamondPrice, const SdkText& appInfo, const SdkText& prodOrderId,
                            int32_t typeExt, int64_t userId);
    virtual void buyCoinDirect(const SdkText& prodId, const SdkText& prodName, const SdkText& prodCount,
                               const SdkText& prodPrice, const SdkText& appInfo, const SdkText& prodOrderId,
                               int32_t typeExt, int64_t userId);

protected:
    /// Raises no event, whatever the reply.
    virtual void doOrder(const SdkText& prodId, const SdkText& prodName, const SdkText& prodPrice,
                         const SdkText& prodOrderId);

public:
    /// Ends in `MSG_CHARGE_SUCCESS` with the reply, or in `MSG_CHARGE_FAILED` with a text for the user.
    virtual void doCharge(const SdkText& prodId, const SdkText& prodName, const SdkText& prodPrice,
                          const SdkText& prodOrderId, int32_t vipLevel);
    virtual void ChargeWithType(const SdkText& chargeResult, const SdkText& chargeType, const SdkText& orderId) {}

    virtual void upgradeAccount() {}
    virtual std::optional<Engine::Bytes> readAssetFile(const SdkText& path) { return std::nullopt; }
    virtual void RatePraise() {}
    virtual void submitPushToken() {}
    virtual void openUrl(const std::string& url);

    /// Width and height, in pixels.
    virtual Engine::Vector2 GetDisplayMetrics() { return {0, 0}; }

    /// Opens customer service.
    virtual void ShowElva(const SdkText& showConversationFlag, const SdkText& userId, const SdkText& userName,
                          int32_t vip) {}
    virtual void SetRangerAppLog(int32_t enable) {}

    /// The signed query of the account and agreement pages. It holds the login token: keep it out of the log.
    virtual std::string GetDeleteAccountParams();

    /// Opens the page on which the user cancels the account.
    virtual void DeleteAccount();

    virtual SdkText ReadClipboard() { return ""; }
    virtual void WriteClipboard(const SdkText& text) {}

    virtual void ReportUserInfo(int64_t userId, const SdkText& userName, int32_t level) {}

    /// Names the user to the crash agent.
    virtual void ReportLogin();
    virtual void ReportPay(const SdkText& product, int32_t price) {}
    virtual void ReportRegister(int64_t userId) {}
    virtual void ReportBankrupt() {}
    virtual void ReportGunUp(int64_t multiple) {}
    virtual void ReportCertificate() {}
    virtual SdkText GetAppsFlyerDevId(int64_t userId) { return ""; }

    virtual int32_t IsAllowedNotification() { return 0; }
    virtual void RequestNotificationPerm() {}

    /// In bytes; negative when unknown.
    virtual int64_t GetDeviceAvailableSpace() { return -1; }
    virtual void RequestStoragePerm() {}
    virtual void PushLocalNotification(int32_t alarmId, int64_t delay, const SdkText& title, const SdkText& subText,
                                       const SdkText& content, const SdkText& param) {}
    virtual void CancelLocalNotification(int32_t alarmId) {}
    virtual SdkText GetNotificationParam() { return ""; }

    virtual SdkText GetSdkClientVersion() { return ""; }
    virtual void OpenAPP(const SdkText& app) {}
    virtual bool IsEmulator() { return false; }
    virtual void killProcess() {}

    virtual void CancelAllLocalNotifications() {}
    virtual void PushLocalNotifications(const SdkText& key, const SdkText& content, int32_t hour, int32_t minute) {}
    virtual void openPush() {}
    virtual bool checkPushEnabled() { return true; }

    virtual void ShowYidunCaptcha(YidunAction action) { yidunCaptchaAction = std::move(action); }
    virtual void ShowYidunLiveDetect() {}
    virtual void surveySetNewUserInfo(int32_t userId, const SdkText& jwtToken) {}
    virtual void Survey(const SdkText& citizenId, const SdkText& citizenName) {}
    virtual void refreshSurveyInfo() {}

    /// The device's advertising identifiers, as a JSON text.
    virtual SdkText GetBIParams();
    virtual SdkText GetFingerPointId() { return ""; }
    virtual SdkText GetPackageSignature() { return ""; }
    virtual void SetReceiptVerifyMode(int32_t mode) {}
    virtual SdkText GetLangType() { return ""; }
    virtual int32_t GetScreenNotchSize() { return 0; }
    virtual void InstallApk(const SdkText& path) {}
    virtual void RestartGame() {}
    virtual int32_t GetScreenOrientation() { return 0; }

protected:
    static constexpr const char* GuestLogin = "qvGuest";

    /// Stores the type of the login that is starting, and forgets the token of the last.
    static void RememberLoginType(const std::string& typeName);

    void ShowError(const std::string& tips) {}

    // For bridges that ask their SDK only once.
    SdkText originalDeviceId = "";
    SdkText fingerPointId = "";

private:
    void OnYidunCaptchaReturn(const Engine::Values& args);
    void OnYidunCaptchaFailed(const Engine::Values& args);
    void OnYidunLiveDetectReturn(const Engine::Values& args);
    void OnYidunLiveDetectFailed(const Engine::Values& args);
    void OnYidunGetLiveDetectInfoReturn(const Engine::Values& args);
    void OnYidunGetLiveDetectInfoError(const Engine::Values& args);

    // The requests to the SDK server are in SDKInterfaceRequests.cpp.
    HttpManager::UrlParams DeviceParams() const;
    void SendRequest(const char* path, HttpManager::UrlParams params, HttpManager::Callback onReply);
    void OnGuestReply(int code, const std::string& body);

    std::optional<DeviceInfo> _deviceInfo;
};

#pragma GCC diagnostic pop

class SDKInterface::YidunCaptchaCodeInfo final : public YidunVerifyInfo {
public:
    YidunCaptchaCodeInfo(std::string yidunCaptchaTrackId, std::string yidunCaptchaId, std::string yidunValidate);
    void UpdateParamDict(HttpManager::UrlParams& paramDict) const override;

private:
    std::string _trackId;
    std::string _captchaId;
    std::string _validate;
};

class SDKInterface::YidunLiveFaceInfo final : public YidunVerifyInfo {
public:
    YidunLiveFaceInfo(std::string sdk_yidun_face_track_id, std::string dun_token);
    void UpdateParamDict(HttpManager::UrlParams& paramDict) const override;

private:
    std::string _trackId;
    std::string _token;
};
