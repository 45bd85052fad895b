#include "app/SubstituteSdk.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/base/Application.h"
#include "engine/base/CHandle.h"
#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/native/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "shell/core/Global.h"
#include "shell/core/SdkEvents.h"
#include "shell/sdk/AndroidInterface.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;

namespace {

constexpr const char* ActivityClass = "android.app.Activity";
constexpr const char* PackageManagerClass = "android.content.pm.PackageManager";
constexpr const char* PackageInfoClass = "android.content.pm.PackageInfo";

constexpr int32_t Portrait = 1;
constexpr int32_t Landscape = 2;
constexpr int64_t UserId = 10001;

bool AreUsable(const Json& settings) {
    return std::ranges::all_of(settings.items(), [](const auto& setting) {
        const Json& value = setting.value();
        return value.is_null() ||
               (setting.key() == "freeBytes" ? value.is_number_integer() && HoldsNumber<int64_t>(value)
                                             : value.is_string());
    });
}

const SettingRule settingsRule("substituteSdk", "hold texts, and a whole number as freeBytes", AreUsable);

JavaString Setting(const char* name) {
    return SdkJson::Text(Settings::Get("substituteSdk"), name);
}

std::string TextOf(const JavaArgs& args) {
    const auto* text = args.empty() ? nullptr : std::get_if<JavaString>(&args[0]);
    if (!text) throw JavaError("The substitute SDK expected a text as the first argument");
    return text->value_or("");
}

int64_t FreeBytes() {
    if (const Json& fixed = Settings::Get("substituteSdk.freeBytes"); !fixed.is_null())
        return Settings::Number<int64_t>("substituteSdk.freeBytes");
    std::error_code error;
    std::filesystem::create_directories(Paths::Data(), error);
    const std::filesystem::space_info space = std::filesystem::space(Paths::Data(), error);
    return error ? -1 : static_cast<int64_t>(space.available);
}

JavaBytes ReadShippedFile(const std::string& path) {
    const Path file = Paths::StreamingAssets() / path;
    std::error_code error;
    if (!Files::StaysInside(path) || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return Files::ReadBytes(file);
}

void Reply(const char* cmd, const Json& members = Json::object()) {
    Json message = {{"cmd", cmd}};
    message.update(members);
    Scene::PostMessage(Framework4Orvex::ObjectName, "OnJavaMessage", WriteJson(message));
}

void RunCommand(const std::string& text) {
    const Json command = TryParseJson(text).value_or(Json());
    const SdkText cmd = SdkJson::Text(command, "cmd");
    if (!cmd) throw JavaError("A command to the SDK must be a JSON object with the member \"cmd\"");

    if (cmd == "loginByType" || cmd == "loginByToken") {
        const std::string token = SdkJson::Text(command, "token").value_or(Crypto::NewGuid());
        Reply(SdkEvents::MSG_LOGIN_SUCCESS, {{"code", 0}, {"userId", UserId}, {"token", token}});
    } else if (cmd == "logoutAccount") {
        Reply(SdkEvents::MSG_LOGOUT);
    } else if (cmd == "payDiamond" || cmd == "buyCoinDirect") {
        Reply(SdkEvents::MSG_BUY_CANCEL, {{"prodOrderId", SdkJson::Member(command, "prodOrderId")}});
    } else if (cmd == "ask_sdk_exit_ornot") {
        Reply(SdkEvents::MSG_USER_CLICK_EXIT_IN_SDK);
    }
}

class SubstituteBridge final : public JavaBridge {
public:
    explicit SubstituteBridge(bool headless) : _headless(headless) {
        AddAndroid();
        AddFrameworkFacts();
        AddFrameworkActions();
        AddManager();
    }

    JavaHandle New(const std::string& className) override {
        if (!_classes.contains(className)) throw JavaError("The substitute SDK has no class " + className);
        return std::make_shared<JavaObject>(className);
    }

    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                         const JavaType& result) override {
        const auto members = _classes.find(className);
        if (members != _classes.end() && members->second.contains(method)) {
            JavaValue answer = members->second.at(method)(args);
            if (JavaType::KindOf(answer) == result.Of) return answer;
        }
        throw JavaError(fmt::format("The substitute SDK has no member {}.{} of that type", className, method));
    }

    // Its objects have no state, so every kind of member is found and used alike.
    JavaValue Call(const JavaHandle& object, const std::string& method, const JavaArgs& args,
                   const JavaType& result) override {
        if (!object) throw JavaError("Cannot use " + method + " of a null Java object");
        return CallStatic(object->ClassName(), method, args, result);
    }

    JavaValue GetStaticField(const std::string& className, const std::string& field, const JavaType& type) override {
        return CallStatic(className, field, {}, type);
    }

    JavaValue GetField(const JavaHandle& object, const std::string& field, const JavaType& type) override {
        return Call(object, field, {}, type);
    }

private:
    using Member = std::function<JavaValue(const JavaArgs&)>;
    using Members = std::map<std::string, Member>;

    static Member Fixed(JavaValue value) {
        return [=](const JavaArgs&) { return value; };
    }

    static Member FixedText(const std::string& text) { return Fixed(JavaString(text)); }
    static Member FixedObject(const char* className) { return Fixed(std::make_shared<JavaObject>(className)); }

    static Member FromSetting(const char* name) {
        return [=](const JavaArgs&) { return Setting(name); };
    }

    static Member Void(std::function<void(const JavaArgs&)> action) {
        return [=](const JavaArgs& args) {
            action(args);
            return JavaValue();
        };
    }

    static Member Replying(const char* cmd, Json members = Json::object()) {
        return Void([=](const JavaArgs&) { Reply(cmd, members); });
    }

    void AddAndroid() {
        _classes[PlayerClass]["currentActivity"] = FixedObject(ActivityClass);
        _classes[ActivityClass]["getPackageManager"] = FixedObject(PackageManagerClass);
        _classes[ActivityClass]["getPackageName"] = FixedText(Global::packageName);
        _classes[PackageManagerClass]["getPackageInfo"] = FixedObject(PackageInfoClass);
        _classes[PackageInfoClass]["versionName"] = FixedText(Application::Version());
        _classes["java.lang.System"]["exit"] =
            Void([](const JavaArgs& args) { Application::Quit(std::get<int32_t>(args.at(0))); });
    }

    void AddFrameworkFacts() {
        _classes[AndroidInterface::FrameworkClass].merge(Members{
            {"getClientId", FromSetting("clientId")},
            {"getServerUrl", FromSetting("serverUrl")},
            {"getCdnUrl", FromSetting("cdnUrl")},
            {"getCdnManifestVerForTest", FromSetting("manifestVersion")},
            {"getLangType", FromSetting("language")},
            {"getNeedPassAntiAddiction", FixedText("false")},
            {"getSdkClientVersion", FixedText(Application::Version())},
            {"getFingerPointId", FixedText("")},
            {"getPackageSignature", FixedText("")},
            {"getNotificationParam", FixedText("")},
            {"getBIParams", FixedText("{}")},
            {"isWXAppInstalled", Fixed(false)},
            {"isAllowedNotification", Fixed(0)},
            {"getNotchSize", Fixed(0)},
            {"getDisplayWidth", [](auto&) { return Screen::Width(); }},
            {"getDisplayHeight", [](auto&) { return Screen::Height(); }},
            {"getScreenOrientation", [](auto&) { return Screen::Width() < Screen::Height() ? Portrait : Landscape; }},
            {"getDeviceAvailableSpace", [](auto&) { return FreeBytes(); }},
            {"getFileData", [](auto& args) { return ReadShippedFile(TextOf(args)); }},
            {"readTextFromClipboard", [this](auto&) { return ReadClipboard(); }},
        });
    }

    void AddFrameworkActions() {
        Members& members = _classes[AndroidInterface::FrameworkClass];
        members.merge(Members{
            {"callSDKFunction", Void([](auto& args) { RunCommand(TextOf(args)); })},
            {"openUrl", Void([](auto& args) { Application::OpenURL(TextOf(args)); })},
            {"writeTextToClipboard", Void([this](auto& args) { WriteClipboard(TextOf(args)); })},
            {"showYidunCaptcha", Replying(SdkEvents::YIDUN_CAPTCHA_RETURN,
                                          {{"yidunCaptchaId", "substitute"}, {"yidunValidate", "passed"}})},
            {"showYidunLiveDetect", Replying(SdkEvents::YIDUN_LIVE_DETECT_RETURN, {{"token", "passed"}})},
            {"survey", Replying(SdkEvents::MSG_SURVEY_RETURN, {{"code", 0}})},
        });
        // A desktop has nothing to do for these.
        for (const char* name :
             {"agreePrivacy", "requestStoragePerm", "showCollectedThirdInfoBeforePrivacy", "surveySetNewUserInfo",
              "refreshSurveyInfo", "setUserInfo", "onRegister", "onPay", "onGunUp", "onBankrupt", "onCertificate",
              "requestNotificationPerm", "pushLocalNotification", "cancelLocalNotification", "jumpAppMarket", "openApp",
              "showAIHelp", "installAPK", "doRestart"}) {
            members[name] = Fixed({});
        }
    }

    void AddManager() {
        _classes[AndroidInterface::ManagerClass] = {
            {"getDeviceId", FixedText(Application::DeviceIdentifier())},
            {"getOaid", FixedText("")},
            {"getAdTraceNamespace", FixedText("")},
            {"getAdTraceAid", FixedText("")},
            {"setAppLogEnabled", Fixed({})},
            {"getTypeName", [](auto& args) { return JavaString(TextOf(args)); }},
        };
    }

    JavaString ReadClipboard() const {
        if (_headless) return _clipboard;
        const CHandle<char, SDL_free> text(SDL_GetClipboardText());
        return text ? text.get() : "";
    }

    void WriteClipboard(const std::string& text) {
        if (_headless) {
            _clipboard = text;
        } else if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(fmt::format("Cannot write to the clipboard: {}", SDL_GetError()));
        }
    }

    bool _headless;
    std::string _clipboard;
    std::map<std::string, Members> _classes;
};

}  // namespace

void SubstituteSdk::Install(bool headless) {
    JavaBridge::Install(std::make_shared<SubstituteBridge>(headless));
}
