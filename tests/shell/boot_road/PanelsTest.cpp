/*
 * Walks the boot scene through its panels for consent and for a new app, against a local host
 * whose replies each test chooses. Replies and preferences are set before the scene is opened or a
 * step is entered again with `Transition`, as the step asks the host when it begins. The tests
 * then wait for a panel or a log line, press buttons, and look at what was stored, requested or
 * opened. Pages go to a list instead of a browser.
 */
#include "RoadFixture.h"
#include "engine/base/Application.h"
#include "engine/base/Settings.h"
#include "engine/ui/Image.h"
#include "shell/boot/BootManager.h"
#include "shell/core/Global.h"
#include "shell/core/RoleData.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

class Panels : public RoadFixture {
protected:
    Panels() {
        // Catches the addresses that would open outside the program, in the order of the clicks.
        Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }

    std::vector<std::string> opened;
};

TEST_F(Panels, AskForConsentBeforeAnythingIsReportedAndRememberIt) {
    OpenBootScene();
    ASSERT_TRUE(RunUntilShown("content_normal"));
    EXPECT_FALSE(Scene::Find("content_update"));
    EXPECT_FALSE(RoleData::privacyChecked);
    // Only one request has reached the host while the user has not agreed.
    EXPECT_THAT(host.TakeRequests(), SizeIs(1));

    Press("agree_btn");
    EXPECT_TRUE(RoleData::privacyChecked);
    EXPECT_FALSE(Scene::Find("PrivacyView"));
    // Read from the file itself, which shows that the version is on disk and not just in memory.
    EXPECT_EQ(ParseJson(Files::ReadText(Paths::Data() / "prefs.json"))["privacy_version"], "1");
}

TEST_F(Panels, ShowTheUpdateTextForAChangedAgreementAndOpenItsPages) {
    Global::realNameSdk = "qarvo";
    const std::string configured = Settings::Text("hosts.download");
    // The user agreed to version 1, so version 2 brings up the update text. The policy address
    // merely begins with the configured host and in truth names another, which a comparison of
    // beginnings would miss.
    Answer("byVersion", Json{{"version", "2"},
                             {"service_url", configured + "/terms"},
                             {"policy_url", configured + ".evil/policy"},
                             {"child_policy_url", configured + "/child?a=1"}}
                            .dump());
    OpenBootSceneAgain();
    for (const char* button : {"user_btn", "privacy_btn", "child_btn", "third_btn"}) {
        Press(std::string("content_update/Links/") + button);
    }
    EXPECT_FALSE(Scene::Find("content_normal"));
    const std::string stamp = R"(\?t=20[0-9]{10})", account = "&appid=.*&sign=[0-9A-F]{32}";
    // Four buttons open three pages, as the last one only logs. Pages on the configured host get
    // the time, the appid and the sign; the one on the other host gets the time alone.
    EXPECT_THAT(opened, ElementsAre(MatchesRegex(configured + "/terms" + stamp + account),
                                    MatchesRegex(configured + R"(\.evil/policy)" + stamp),
                                    MatchesRegex(configured + R"(/child\?a=1)" + stamp + account)));
    EXPECT_EQ(log.Count("The page " + configured + ".evil lies on none of the hosts of the settings"), 1);
    EXPECT_EQ(log.Count("OpenThirdPrivacy come in"), 1);

    Press("agree_btn");
    EXPECT_EQ(Preferences::GetString("privacy_version"), "2");
}

TEST_F(Panels, TakeAnUnreadableAgreementForAFailedRequest) {
    Global::realNameSdk = "honor";
    const std::string builtIn = Global::PrivacyUrl;
    host.Refuse("byVersion");
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilShown("content_normal"));
    // Three ways to be no JSON object: no JSON at all, JSON of another type, and nothing.
    for (const char* body : {"<html>Please log in</html>", "[1]", ""}) {
        StepFrames(2);  // A warning that came in the frame before would only be counted.
        // Hidden so that the wait below ends with the panel's next appearance and not with the one
        // still on show.
        Scene::Find("Panel")->SetActive(false);
        Answer("byVersion", body);
        BootManager::Instance().Transition("FsmCheckPrivacy");
        ASSERT_TRUE(RunUntilShown("content_normal")) << body;
    }
    EXPECT_EQ(Global::PrivacyUrl, builtIn);
    const std::string document = host.Server().Url("/agreement/qv/byVersion.json");
    EXPECT_THAT(log.Warnings(), Contains(StartsWith("The agreement document " + document +
                                                    " could not be read (HTTP status 503), so the privacy panel")));
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr(" could not be read (it is no JSON object)")).Times(3));
    // One line for the refused request and three for the bodies.
    EXPECT_EQ(log.Count("The agreement document"), 4);
    // Agreeing must store nothing here: no version could be read, and a made-up one might later
    // pass for consent to a real text. The key is deleted first because opening the scene had set
    // it.
    Preferences::DeleteKey("privacy_version");
    Press("agree_btn");
    EXPECT_FALSE(Preferences::HasKey("privacy_version"));

    // Lets the host answer for itself again, so the address of the document replaces the built-in
    // one.
    host.Intercept(nullptr);
    BootManager::Instance().Transition("FsmCheckPrivacy");
    ASSERT_TRUE(StepUntil([&] { return Global::PrivacyUrl != builtIn; }));
    EXPECT_EQ(Global::PrivacyUrl, host.Server().Url("/agreement/channel/privacy.html"));
}

TEST_F(Panels, HoldTheRoadOnlyForAReplyThatAnnouncesANewApp) {
    // Only a `code` of 0 together with a true `isGotoAppStore` stops the road. A `code` that is
    // absent, 1 or an object does not count as 0, and the boot goes on to the next step.
    const struct {
        const char* reply;
        const char* line;
    } cases[] = {
        {"<html>Please log in</html>", "FsmCreatePackage"},
        {"[0]", "FsmCreatePackage"},
        {R"({"isGotoAppStore": true})", "FsmCreatePackage"},
        {R"({"code": 1, "isGotoAppStore": true})", "FsmCreatePackage"},
        {R"({"code": {}, "isGotoAppStore": true})", "FsmCreatePackage"},
        {R"({"code": 0, "isGotoAppStore": false})", "FsmCreatePackage"},
        {R"({"code": 0, "isGotoAppStore": true})", "发现了新的APP：False URL："},
    };
    OpenBootScene();
    StepFrames();
    for (const auto& [reply, line] : cases) {
        Answer("orx_app_store", reply);
        // Most cases wait for the same line, so each needs one more than there were before it, or
        // the line of the case before would do.
        const int before = log.Count(line);
        BootManager::Instance().Transition("FsmQueryAppInfo");
        ASSERT_TRUE(RunUntilLogged(line, before + 1)) << reply;
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(log.Count("The app query"), 2) << "for the two answers that are no JSON object";

    // A query that fails is warned of but holds nothing up either.
    host.Refuse("orx_app_store", 404);
    BootManager::Instance().Transition("FsmQueryAppInfo");
    ASSERT_TRUE(RunUntilLogged("FsmCreatePackage", log.Count("FsmCreatePackage") + 1));
    EXPECT_THAT(log.Warnings(), Contains("The app query " + host.Server().Url("/zorfish/api/hall/orx_app_store") +
                                         " failed (HTTP status 404), so no new app is announced"));
}

TEST_F(Panels, OfAForcedUpdateShowTheCoverCannotBeClosedAndComeBackFromTheStore) {
    Files::Write(host.Options.Web / "kpl/web/update_cover/cover.png", Texture2D({30, 20}).ToPng());
    host.Options.Announces = NewApp::Forced;
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilShown("show_img"));
    const RectTransform& cover = Scene::Find("show_img")->GetComponent<Image>()->GetRectTransform();
    // The picture arrives after the panel is shown, and the image then takes its size of 30 by 20.
    EXPECT_TRUE(StepUntil([&] { return cover.SizeDelta() == Vector2(30, 20); }));
    EXPECT_FALSE(Scene::Find("close_btn"));

    Press("jump_btn");
    EXPECT_THAT(opened, ElementsAre(host.Server().Url("/store.html")));
    // The panel makes way for the store, but as the update is forced it is back within 31 frames,
    // and the user cannot get past it.
    EXPECT_FALSE(Scene::Find("UpdateView/panel") || Scene::Find("UpdateView/mask"));
    StepFrames(31);
    EXPECT_TRUE(Scene::Find("UpdateView/panel") && Scene::Find("UpdateView/mask"));
}

TEST_F(Panels, OfAnOptionalUpdateStayClosedThoughTheCoverKeepsFailing) {
    // The download succeeds but its content is no picture, so it is the decoding that fails.
    Files::Write(host.Options.Web / "kpl/web/update_cover/cover.png", "No picture");
    host.Options.Announces = NewApp::Optional;
    OpenBootSceneAgain();
    int asked = 0;
    // `TakeRequests` hands over what has come since the last call, so the count is added up over
    // the frames. A second request shows that the cover is tried again.
    ASSERT_TRUE(StepUntil(
        [&] { return (asked += std::ranges::count(host.TakeRequests(), "/kpl/web/update_cover/cover.png")) >= 2; }));

    Press("close_btn");
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    // Leaves time for further attempts at the cover, none of which may bring the closed panel
    // back.
    StepFrames(60);
    EXPECT_FALSE(Scene::Find("UpdateView/panel"));
}

}  // namespace
