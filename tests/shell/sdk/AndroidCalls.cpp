#include "shell/sdk/AndroidCalls.h"

using namespace Engine;

namespace {

constexpr int64_t Big = 5'000'000'001;

Engine::Value AnswerOf(auto call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        return call(), Engine::Value();
    } else {
        return call();
    }
}

std::string Command(const std::string& members) {
    return "callSDKFunction({\"cmd\":" + members + "})";
}

}  // namespace

#define RUN(operation) [](AndroidInterface& sdk) { return AnswerOf([&] { return sdk.operation; }); }

std::vector<AndroidCall> AndroidCalls() {
    return {
        {RUN(InitSdk()),
         "getClientId()" + Command(R"("initSdk","loginUrl":"https://sdk.example.com/","isLightMode":"true")")},
        {RUN(CallNativeCommand(R"({"cmd":"own"})")), Command(R"("own")")},
        {RUN(loginByToken("t")), Command(R"("loginByToken","token":"t")")},
        {RUN(loginByType("phone")), Command(R"("loginByType","loginType":"phone")")},
        {RUN(loginByType("qvGuest")), Command(R"("loginByType","loginType":"qvGuest")")},
        {RUN(loginByGuest()), Command(R"("loginByType","loginType":"qvGuest")")},
        {RUN(logoutAccount()), Command(R"("logoutAccount")")},
        {RUN(upgradeAccount()), Command(R"("upgradeAccount")")},
        {RUN(payDiamond("a", "b", "c", "d", std::nullopt, "f", 7, Big)),
         Command(R"("payDiamond","diamondId":"a","diamondCount":"b","diamondName":"c","diamondPrice":"d",)"
                 R"("appInfo":null,"prodOrderId":"f","typeExt":7,"userId":5000000001)")},
        {RUN(buyCoinDirect("a", "b", "c", "d", "e", "f", 7, Big)),
         Command(R"("buyCoinDirect","prodId":"a","prodName":"b","prodCount":"c","prodPrice":"d",)"
                 R"("appInfo":"e","prodOrderId":"f","typeExt":7,"userId":5000000001)")},
        {RUN(sdkExit("quitApp")), Command(R"("ask_sdk_exit_ornot","sdk":"quitApp")")},
        {RUN(showCollectedUserInfo()), Command(R"("showCollectedUserInfo")")},
        {RUN(showCollectedThirdInfo()), Command(R"("showCollectedThirdInfo")")},

        {RUN(AgreePrivacy()), "agreePrivacy()"},
        {RUN(GetClientId()), "getClientId()", "from getClientId"},
        {RUN(GetServerUrl()), "getServerUrl()", "from getServerUrl"},
        {RUN(GetCdnUrl()), "getCdnUrl()", "from getCdnUrl"},
        {RUN(GetCdnManifestVerForTest()), "getCdnManifestVerForTest()", "from getCdnManifestVerForTest"},
        {RUN(GetNeedPassAntiAddiction()), "getNeedPassAntiAddiction()", "from getNeedPassAntiAddiction"},
        {RUN(GetFingerPointId()), "getFingerPointId()", "from getFingerPointId"},
        {RUN(ShowYidunCaptcha(nullptr)), "showYidunCaptcha()"},
        {RUN(ShowYidunLiveDetect()), "showYidunLiveDetect()"},
        {RUN(surveySetNewUserInfo(7, "j")), "surveySetNewUserInfo(7,j)"},
        {RUN(Survey("a", "张三")), "survey(a,张三)"},
        {RUN(refreshSurveyInfo()), "refreshSurveyInfo()"},
        {RUN(GetSdkClientVersion()), "getSdkClientVersion()", "from getSdkClientVersion"},
        {RUN(isWXAppInstalled()), "isWXAppInstalled()", true},
        {RUN(readAssetFile("a.bin").value_or(Bytes()) == Bytes({0, 255, 7})), "getFileData(a.bin)", true},
        {RUN(GetDisplayMetrics()), "getDisplayWidth()getDisplayHeight()", Vector2(2400, 1080)},
        {RUN(RatePraise()), "jumpAppMarket()"},
        {RUN(ReadClipboard()), "readTextFromClipboard()", "from readTextFromClipboard"},
        {RUN(WriteClipboard("a")), "writeTextToClipboard(a)"},
        {RUN(ReportRegister((int64_t{1} << 32) + 9)), "onRegister(9)"},
        {RUN(ReportPay("a", 30)), "onPay(30)"},
        {RUN(ReportGunUp(Big)), "onGunUp(5000000001)"},
        {RUN(ReportBankrupt()), "onBankrupt()"},
        {RUN(ReportCertificate()), "onCertificate()"},
        {RUN(ReportUserInfo(Big, std::nullopt, 3)), "setUserInfo(5000000001,null,3)"},
        {RUN(IsAllowedNotification()), "isAllowedNotification()", 1},
        {RUN(RequestNotificationPerm()), "requestNotificationPerm()"},
        {RUN(GetDeviceAvailableSpace()), "getDeviceAvailableSpace()", Big},
        {RUN(RequestStoragePerm()), "requestStoragePerm()"},
        {RUN(PushLocalNotification(7, 60, "a", "b", "c", "d")),
         R"(pushLocalNotification(7,{"title":"a","subText":"b","content":"c","param":"d"},60))"},
        {RUN(CancelLocalNotification(7)), "cancelLocalNotification(7)"},
        {RUN(GetNotificationParam()), "getNotificationParam()", "from getNotificationParam"},
        {RUN(OpenAPP("a")), "openApp(a)"},
        {RUN(openUrl("https://example.com")), "openUrl(https://example.com)"},
        {RUN(showCollectedThirdInfoBeforeInit()), "showCollectedThirdInfoBeforePrivacy()"},
        {RUN(ShowElva("a", "b", "c", 4)), "showAIHelp(a,b,c,4)"},
        {RUN(GetBIParams()), "getBIParams()", "from getBIParams"},
        {RUN(GetPackageSignature()), "getPackageSignature()", "from getPackageSignature"},
        {RUN(InstallApk("a")), "installAPK(a)"},
        {RUN(RestartGame()), "doRestart()"},
        {RUN(GetLangType()), "getLangType()", "from getLangType"},
        {RUN(GetScreenOrientation()), "getScreenOrientation()", 2},
        {RUN(GetScreenNotchSize()), "getNotchSize()", 84},

        {RUN(GetOriginalDeviceId()), "getDeviceId()", "from getDeviceId"},
        {RUN(GetOaid()), "getOaid()", "from getOaid"},
        {RUN(GetAdTraceNamespace()), "getAdTraceNamespace()", "from getAdTraceNamespace"},
        {RUN(GetAdTraceAid()), "getAdTraceAid()", "from getAdTraceAid"},
        {RUN(SetRangerAppLog(1)), "setAppLogEnabled(1)"},
        {RUN(getTypeName("a")), "getTypeName(a)", "from getTypeName"},
    };
}
