/*
 * Sends the events of the boot procedure to a real boot window and checks the texts, boxes and log
 * lines that follow. The fixture listens for the events by which the window answers and records
 * their types in order, so a test can tell what the user's click, or the window on its own, has
 * asked for. Events are handled within `SendEvent`, so most checks follow without a frame in
 * between. The last test needs no window: it feeds a language table directly.
 */
#include "shell/boot/BootWindow.h"

#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "shell/boot/BootMessageBox.h"
#include "shell/core/Global.h"
#include "support/LogCapture.h"
#include "support/Pointer.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using namespace testing;
using Resource = ResourceEventDefine;

class BootScreen : public Test {
protected:
    void SetUp() override {
        Global::lang = "EN";
        window = Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"template": "boot/window.json"}]})")
                     ->GetComponentInChildren<BootWindow>();
        window->Initialize();
        // `typeid` of a reference gives the type of the event actually sent, so one handler serves
        // all four and `answers` keeps the order in which they came.
        listeners.AddListener<Resource::UserTryInitialize, Resource::UserTryUpdateManifest,
                              Resource::UserTryDownloadWebFiles, Resource::UserBeginDownloadWebFiles>(
            [this](const IEventMessage& message) { answers.emplace_back(typeid(message)); });
    }

    static std::string TextAt(std::string_view path) { return Scene::Find(path)->GetComponent<Text>()->GetText(); }

    // Buttons stand in the order in which their boxes were opened, so the last belongs to the
    // topmost box. A box with no callback adds none.
    std::vector<Engine::Ref<Button>> BoxButtons() const { return window->Owner().GetComponentsInChildren<Button>(); }

    void PressTopmostBox() const {
        StepFrames();
        Click(BoxButtons().back()->Owner());
    }

    Engine::Ref<BootWindow> window;
    EventGroup listeners;
    std::vector<std::type_index> answers;
};

TEST_F(BootScreen, AnswersEachBoxWithItsRetryAndRemovesOnlyThatBox) {
    const LogCapture log;
    // Each of the four failures puts up a box of its own, and none is answered until it is
    // pressed. The first logs no warning, hence three lines for four boxes.
    Resource::InitializeFailed::SendEvent();
    Resource::VersionUpdateFailed::SendEvent();
    Resource::ManifestUpdateFailed::SendEvent();
    Resource::WebFileDownloadFailed::SendEvent({"a.bundle", "cut"});
    EXPECT_EQ(TextAt("Frame/Title"), "Warning");
    EXPECT_THAT(log.Warnings(), ElementsAre("请求游戏资源版本失败，请检查网络状态",
                                            "请求游戏资源清单失败，请检查网络状态", "文件下载失败 : a.bundle"));

    // `standing` is what should be left: after each press it loses its last button and must equal
    // the buttons found, so a box that took another with it, or stayed, would fail here.
    for (auto standing = BoxButtons(); !standing.empty();) {
        PressTopmostBox();
        standing.pop_back();
        ASSERT_EQ(BoxButtons(), standing);
    }
    // The boxes are pressed from the top, so the answers come in the reverse order of the
    // failures. A failed version and a failed manifest have the same answer.
    EXPECT_EQ(answers, (std::vector<std::type_index>{
                           typeid(Resource::UserTryDownloadWebFiles), typeid(Resource::UserTryUpdateManifest),
                           typeid(Resource::UserTryUpdateManifest), typeid(Resource::UserTryInitialize)}));
}

TEST_F(BootScreen, BringsTheLowStorageBoxBackAndGivesAFinalBoxNoButton) {
    Resource::LowStorageSpace::SendEvent();
    const auto first = BoxButtons().front();
    PressTopmostBox();
    // The reference turns false because the pressed box is destroyed; the one button found next
    // belongs to a new box. Pressing it sends none of the four answers.
    EXPECT_FALSE(first);
    EXPECT_THAT(BoxButtons(), SizeIs(1));
    EXPECT_THAT(answers, IsEmpty());

    // Without a callback the box gets no button, so the count stays at that of the storage box.
    BootMessageBox::ShowMessageBox("Error", "The end", window->GetTransform(), nullptr);
    EXPECT_THAT(BoxButtons(), SizeIs(1));
}

TEST_F(BootScreen, StartsADownloadUnaskedAndShowsItsProgress) {
    const auto slider = Scene::Find("loading_view/slider")->GetComponent<Slider>();
    Resource::FoundUpdateFiles::SendEvent(2, 4'000'000);
    EXPECT_THAT(answers, ElementsAre(std::type_index(typeid(Resource::UserBeginDownloadWebFiles))));

    Resource::DownloadProgress::SendEvent({2, 1, 4'000'000, 1'000'000});
    EXPECT_EQ(slider->GetValue(), 0.25f);
    EXPECT_EQ(TextAt("loading_view/progress"), "1000000/4000000");
    EXPECT_THAT(TextAt("banner/tips"), HasSubstr(" 4 MB"));

    // With a total of 0 bytes the slider must show 0 and not the result of a division by zero.
    Resource::DownloadProgress::SendEvent({});
    EXPECT_EQ(slider->GetValue(), 0);
    Resource::ClearCacheProgress::SendEvent(40);
    EXPECT_EQ(TextAt("banner/tips"), "Starting the game… (40%)");
}

TEST_F(BootScreen, HasATextForEveryStepInEveryLanguageAndIsDeafOnceDestroyed) {
    const LogCapture log;
    std::set<std::string> tips;
    for (const char* language : {"CN", "TW", "EN"}) {
        Global::lang = language;
        for (const char* state :
             {"FsmCheckPrivacy", "FsmQueryAppInfo", "FsmCreatePackage", "FsmUpdateManifest", "FsmCreateDownloader",
              "FsmDownloadWebFiles", "FsmClearUnusedFiles", "FsmStartGame"}) {
            Resource::StepsChange::SendEvent(state);
            tips.insert(TextAt("banner/tips"));
        }
    }
    // 3 languages with 8 steps each give 24 texts. As a set keeps equal ones once, a text that is
    // missing or shared by two steps would make it smaller.
    EXPECT_THAT(tips, SizeIs(24));
    EXPECT_EQ(log.Count("Boot state change：FsmStartGame"), 3);
    // A step without a text is an error that names it, and it reaches the sender through
    // `SendEvent`.
    EXPECT_THAT([] { Resource::StepsChange::SendEvent("FsmOther"); }, ThrowsMessage<Error>(StrEq("FsmOther")));

    DestroyImmediate(window->Owner());
    // A living window would answer this event at once, as the download test shows, so no answer
    // means that it has stopped listening.
    Resource::FoundUpdateFiles::SendEvent(1, 1);
    EXPECT_THAT(answers, IsEmpty());
}

TEST(BootWindowLanguage, SkipsHeadersAndFaultyRows) {
    const LogCapture log;
    BootWindowLanguage language;
    language.LoadLang("head\t1\t2\t3\r\n\r\nA\tcn {0}\ttw\ten\textra\r\n\nshort\tcn\nA\tagain\tagain\tagain\n");
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("Line 5"), HasSubstr("Line 6")));

    Global::lang = "";
    // With no language set, the first column of texts is used, and {0} gives way to the argument:
    // "cn {0}" with 7 becomes "cn 7".
    EXPECT_EQ(language.GetLang("A", 7), "cn 7");
    Global::lang = "EN";
    EXPECT_EQ(language.GetLang("A"), "en");
    EXPECT_EQ(language.GetLang("head"), "");
    EXPECT_THAT(log.Errors(), ElementsAre("Not found boot lang config key : head"));
}
