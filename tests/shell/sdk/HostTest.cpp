/*
 * Drives the native message bridge and the desktop substitute for the SDK from the outside. A test
 * posts a message or calls the SDK, steps frames so that queued work runs, and then reads the
 * outcome from the event log, the captured log, `Global` and `Preferences`. The fixture installs
 * the substitute before each test, and settings laid over it decide its answers. One fixture
 * serves both groups of tests under two names.
 */
#include <SDL.h>

#include "app/SubstituteSdk.h"
#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "shell/core/Global.h"
#include "shell/core/UtilityDevice.h"
#include "shell/sdk/AndroidCalls.h"
#include "shell/sdk/EventLog.h"
#include "shell/sdk/Framework4Orvex.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace testing;

namespace {

class SdkHost : public Test {
protected:
    // True selects the headless form, which keeps a clipboard of its own; the clipboard test
    // installs the other form halfway through.
    SdkHost() { SubstituteSdk::Install(true); }

    static SDKInterface& Sdk() { return Framework4Orvex::Instance()->sdkInterface(); }
    static void Configure(const Json& settings) { Settings::Overlay({{"substituteSdk", settings}}); }

    static void Deliver(const std::string& text, const char* receiver = "OnJavaMessage") {
        // Makes the bridge if there is none, so that the message has a receiver by the time frames
        // are stepped.
        Framework4Orvex::Instance();
        Scene::PostMessage("Framework4Orvex", receiver, text);
        Support::StepFrames();
    }

    Support::LogCapture log;
};

using Substitute = SdkHost;

TEST_F(SdkHost, IsMadeAndInitialisedOnceUntilItIsDestroyed) {
    Configure({{"clientId", "desktop"}});
    const auto host = Framework4Orvex::Instance();
    EXPECT_EQ(Global::clientId, "desktop");
    EXPECT_TRUE(host->Owner().IsKeptAcrossScenes());

    // A mark that a second initialisation would overwrite with the configured "desktop".
    Global::clientId = "later";
    EXPECT_EQ(Framework4Orvex::Instance(), host);
    EXPECT_EQ(Global::clientId, "later");

    DestroyImmediate(host->Owner());
    EventLog events{"EVT_YIDUN_CAPTCHA_FAILED"};
    Support::StepFrames();
    // `Deliver` makes a new bridge here. Had the destroyed one kept its subscription, the message
    // would raise the event twice and the log would hold two lines.
    Deliver(R"({"cmd": "yidun_captcha_failed"})");
    EXPECT_THAT(events.Take(), SizeIs(1)) << "only the new bridge listens";
}

TEST_F(SdkHost, RaisesNativeMessagesOnTheBus) {
    EventLog events{"login_success_ret", "evt_oniostipcallback_rate"};
    Support::Spawn<SDKCallback>("Receiver");
    const char* message = R"({"cmd":"login_success_ret","id":7})";
    for (const char* receiver : {"OnJavaMessage", "OnOCMessage"}) {
        // Two receivers get the same text: the bare `SDKCallback` here and the bridge through
        // `Deliver`. Each raises the event once, hence two equal lines, and both entry points must
        // behave alike.
        Scene::PostMessage("Receiver", receiver, message);
        Deliver(message, receiver);
        EXPECT_THAT(events.Take(), AllOf(SizeIs(2), Each(std::string("login_success_ret ") + message)));
    }
    // This entry point takes plain text instead of JSON: "rate" becomes the end of the event name,
    // and the event has no arguments.
    Deliver("rate", "OnIOSTipCallBack");
    EXPECT_THAT(events.Take(), ElementsAre("evt_oniostipcallback_rate"));
}

TEST_F(SdkHost, DropsBadMessagesWithoutQuotingThem) {
    EventLog events{"next", ""};
    for (const char* bad : {"", R"({"token": "hush)", R"(["hush"])", R"({"token": "hush"})", R"({"cmd": null})"}) {
        Scene::PostMessage("Framework4Orvex", "OnJavaMessage", bad);
    }
    // A good message after the bad ones shows that they do not block those that follow. The five
    // bad texts give one error each, and none of the errors may repeat "hush".
    Deliver(R"({"cmd":"next"})");
    EXPECT_THAT(events.Take(), ElementsAre(R"(next {"cmd":"next"})"));
    EXPECT_THAT(log.Errors(), SizeIs(5));
    EXPECT_EQ(log.Count("hush"), 0);
}

TEST_F(SdkHost, ReportsPausesButNotItsOwnStart) {
    EventLog events{"APPLICATION_PAUSE"};
    // The bridge has to exist before the pause, or nobody would report it. A report from its start
    // would stand as an extra line before the expected two.
    Framework4Orvex::Instance();
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    EXPECT_THAT(events.Take(), ElementsAre("APPLICATION_PAUSE 1", "APPLICATION_PAUSE 0"));
}

TEST_F(SdkHost, TurnsTheRepliesOfChecksIntoEventsAndCallbacks) {
    EventLog events{"EVT_YIDUN_CAPTCHA_RETURN",     "EVT_YIDUN_CAPTCHA_FAILED", "EVT_YIDUN_LIVE_DETECT_RETURN",
                    "EVT_YIDUN_LIVE_DETECT_FAILED", "login_failed_ret",         "callback"};
    // With no action set, a successful reply raises no event, and neither does the error event
    // when it comes without arguments.
    Deliver(R"({"cmd": "get_live_detect_info_ret", "code": 0})");
    EventCenter::Trigger("get_live_detect_info_err");
    EXPECT_TRUE(events.IsEmpty());

    // Both actions raise an event of their own, so that callbacks land in the same log as the
    // events and their order can be compared: the callback comes before
    // `EVT_YIDUN_CAPTCHA_RETURN`.
    Sdk().yidunCaptchaAction = Sdk().yidunFaceDetectAction = [](const SdkText& id, const SdkText& proof) {
        EventCenter::Trigger("callback", {id, proof});
    };
    // Each text begins with the value of `cmd` and is completed in the loop:
    // `"yidun_captcha_failed"` becomes `{"cmd": "yidun_captcha_failed"}`. Of the
    // `get_live_detect_info_ret` replies only the one with code 0 reaches the callback; code 3 and
    // a missing code both fail the login. The error reply fills in code 0 and an empty info when
    // they are absent.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"("yidun_captcha_return", "yidunCaptchaId": "a", "yidunValidate": "b")",
         {"callback 'a' 'b'", "EVT_YIDUN_CAPTCHA_RETURN"}},
        {R"("yidun_captcha_failed")", {"EVT_YIDUN_CAPTCHA_FAILED"}},
        {R"("yidun_live_detect_return", "token": "t")", {"EVT_YIDUN_LIVE_DETECT_RETURN 't'"}},
        {R"("yidun_live_detect_return")", {"EVT_YIDUN_LIVE_DETECT_RETURN null"}},
        {R"("yidun_live_detect_failed", "msg": "m")", {"EVT_YIDUN_LIVE_DETECT_FAILED 'm'"}},
        {R"("get_live_detect_info_ret", "code": 0, "sdk_yidun_face_track_id": "a", "dun_token": "b")",
         {"callback 'a' 'b'"}},
        {R"("get_live_detect_info_ret", "code": 3)", {"login_failed_ret"}},
        {R"("get_live_detect_info_ret")", {"login_failed_ret"}},
        {R"("get_live_detect_info_err")", {R"(login_failed_ret {"result":{"code":0,"info":""}})"}},
        {R"("get_live_detect_info_err", "info": "i", "code": 4)",
         {R"(login_failed_ret {"result":{"code":4,"info":"i"}})"}},
    };
    for (const auto& [members, raised] : cases) {
        Deliver("{\"cmd\": " + members + "}");
        EXPECT_EQ(events.Take(), raised) << members;
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SdkHost, LogsANewScreenSize) {
    Deliver(R"({"cmd": "native_screen_size_changed"})");
    EXPECT_THAT(log.Lines(), ElementsAre("Fix screen resolution by android : width=1280 height=720"));
}

TEST_F(SdkHost, PrefersTheStoredLanguageToThatOfTheSdk) {
    // The sources are added from weakest to strongest. With none the result is false and the
    // language is "CN"; the SDK setting then gives "TW"; the stored "FR" wins although the setting
    // is still there.
    EXPECT_FALSE(UtilityDevice::InitLang());
    EXPECT_EQ(Global::lang, "CN");

    Configure({{"language", "TW"}});
    EXPECT_TRUE(UtilityDevice::InitLang());
    EXPECT_EQ(Global::lang, "TW");

    Preferences::SetString("lang", "FR");
    EXPECT_TRUE(UtilityDevice::InitLang());
    EXPECT_EQ(Global::lang, "FR");
}

TEST_F(Substitute, ServesEveryCallOfTheAndroidBridge) {
    AndroidInterface sdk;
    for (const AndroidCall& call : AndroidCalls()) {
        // Only the absence of an exception is checked, not the results. The call to "fly" below
        // shows that this means something: a method unknown to the substitute throws an error that
        // names it.
        EXPECT_NO_THROW(call.Run(sdk)) << call.Java;
    }
    EXPECT_EQ(UtilityDevice::GetAndroidSystemVersion(), Application::Version());
    EXPECT_THAT([] { JavaBridge::Current().CallStatic(AndroidInterface::FrameworkClass, "fly", {}, JavaType::Void); },
                ThrowsMessage<JavaError>(HasSubstr("FrameworkHelper.fly")));
}

TEST_F(Substitute, AnswersFromItsSettings) {
    const std::string builtIn = Global::clientId;
    EXPECT_EQ(Sdk().GetCdnManifestVerForTest(), std::nullopt);
    EXPECT_EQ(Global::clientId, builtIn);
    EXPECT_THAT(Sdk().GetDeviceAvailableSpace(), AllOf(Gt(0), Le(std::filesystem::space(Paths::Data()).capacity)));

    // Values that are present but empty or zero must come back as they are, and not be taken for
    // missing ones, which give `nullopt` or the real free space above.
    Configure({{"serverUrl", "s"}, {"cdnUrl", "c"}, {"manifestVersion", ""}, {"freeBytes", 0}});
    EXPECT_EQ(Sdk().GetServerUrl(), "s");
    EXPECT_EQ(Sdk().GetCdnUrl(), "c");
    EXPECT_EQ(Sdk().GetCdnManifestVerForTest(), "");
    EXPECT_EQ(Sdk().GetDeviceAvailableSpace(), 0);

    // Rejected are a text, 2^63, which is one more than a signed 64-bit integer can hold, and
    // 1e10, which is a floating-point number although it is whole. The error comes while the
    // settings are laid over, before anything asks for the value.
    for (const Json& many : {Json("many"), Json(uint64_t{1} << 63), Json(1e10)}) {
        EXPECT_THROW(Configure({{"freeBytes", many}}), FormatError) << many;
    }
    EXPECT_THROW(Configure({{"language", 1}}), FormatError);
}

TEST_F(Substitute, RepliesInTheNextFrame) {
    EventLog events{"login_success_ret", "buy_cancel_ret", "login_out_ret"};
    // Stored beforehand so that the logout has a token to remove; the login type outlives it.
    Preferences::SetString("lastLoginToken", "old");
    Sdk().loginByType("qvGuest");
    Sdk().buyCoinDirect("p", "n", "1", "6", "", "order", 0, 1);
    Sdk().logoutAccount();
    // Nothing may be raised inside the calls themselves. The replies then come in the order of the
    // calls, the purchase being answered as cancelled with its own order number.
    EXPECT_TRUE(events.IsEmpty());

    Support::StepFrames();
    EXPECT_THAT(events.Take(), ElementsAre(StartsWith("login_success_ret"), HasSubstr(R"("prodOrderId":"order")"),
                                           StartsWith("login_out_ret")));
    EXPECT_EQ(Preferences::GetString("lastLoginType"), "qvGuest");
    EXPECT_FALSE(Preferences::HasKey("lastLoginToken"));
}

TEST_F(Substitute, LetsACaptchaPass) {
    SdkText proof;
    Sdk().ShowYidunCaptcha([&](const SdkText&, const SdkText& validate) { proof = validate; });
    Support::StepFrames();
    EXPECT_EQ(proof, "passed");
}

TEST_F(Substitute, OpensOnlyWebPagesAndReadsOnlyShippedFiles) {
    // The log shows the address without its query, so the token in it is not written down.
    UtilityDevice::OpenURL("https://example.com/terms?qvsdktoken=hush");
    UtilityDevice::OpenURL("file:///etc/passwd");
    EXPECT_THAT(log.Lines(), ElementsAre("Open URL https://example.com/terms", StartsWith("Not opening")));
    EXPECT_EQ(Sdk().readAssetFile((Paths::Resources() / "settings.json").string()), std::nullopt);
}

TEST_F(Substitute, UsesTheSystemClipboardUnlessHeadless) {
    // Must be set before the video system starts, which is when SDL picks its driver. The dummy
    // driver gives a working clipboard without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
    Sdk().WriteClipboard("own");
    EXPECT_EQ(Sdk().ReadClipboard(), "own");
    // The text came back from the substitute, yet SDL has none: the headless form left the system
    // clipboard alone.
    EXPECT_FALSE(SDL_HasClipboardText());

    SubstituteSdk::Install(false);
    Sdk().WriteClipboard("渔场");
    EXPECT_TRUE(SDL_HasClipboardText());
    EXPECT_EQ(Sdk().ReadClipboard(), "渔场");
    SDL_VideoQuit();
    SDL_Quit();
}

TEST_F(Substitute, EndsTheAppThroughItsMainLoop) {
    // Quitting only records a request with exit code 0, so the test process lives on to check it.
    UtilityDevice::ApplicationQuit();
    EXPECT_EQ(Application::RequestedExitCode(), 0);
}

}  // namespace
