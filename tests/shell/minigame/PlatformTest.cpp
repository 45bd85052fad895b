/*
 * Checks how the mini-game platform is chosen and what the stub platform answers when no real one
 * is there. MiniGameAPI holds the current platform and passes its client id on to Global, so the
 * first test follows both through a series of changes. The stub's services call back before they
 * return, which lets the tests compare answers directly. The last test opens packages through the
 * stub from a local web host and has to step frames until they are done.
 */
#include <gmock/gmock.h>

#include "engine/assets/AssetManager.h"
#include "engine/base/Settings.h"
#include "hosting/ContentHost.h"
#include "shell/core/Global.h"
#include "shell/minigame/MiniGameAPI.h"
#include "shell/minigame/StubMiniGamePlatform.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace MiniGame::Platform;
using Stub::StubMiniGamePlatform;
using testing::ElementsAre;

namespace {

TEST(MiniGameAPI, TakesTheClientIdOnlyFromAPlatformThatIsSet) {
    // Differs from the stub in its channel and client id alone, which is enough to count as a mini
    // game.
    struct Hosted final : StubMiniGamePlatform {
        EMiniGameChannel Channel() const override { return EMiniGameChannel::Oppo; }
        std::string ClientId() const override { return "hosted"; }
    };
    const auto state = [] {
        return std::tuple(MiniGameAPI::IsAvailable(), MiniGameAPI::IsMiniGame(), Global::clientId);
    };
    const std::string builtIn = Global::clientId;
    EXPECT_EQ(state(), std::tuple(false, false, builtIn));

    // SetCurrent makes the platform available but leaves the client id alone. SetPlatform takes
    // the id over.
    MiniGameAPI::SetCurrent(std::make_shared<Hosted>());
    EXPECT_EQ(state(), std::tuple(true, true, builtIn));
    MiniGameAPI::SetPlatform(MiniGameAPI::Current());
    // Removing the platform ends its availability, yet the id it brought stays.
    MiniGameAPI::SetPlatform(nullptr);
    EXPECT_EQ(state(), std::tuple(false, false, "hosted"));
    // The plain stub is available without counting as a mini game, and its client id equals the
    // built-in one.
    MiniGameAPI::SetPlatform(std::make_shared<StubMiniGamePlatform>());
    EXPECT_EQ(state(), std::tuple(true, false, builtIn));
}

TEST(StubPlatform, AnswersAtOnceThroughTheRightCallback) {
    StubMiniGamePlatform stub;
    std::string heard;
    // Makes a callback for any parameter list that writes its name and arguments down, as
    // "ok(unknown;)". Called without arguments it gives "ok()", with one empty text "ok(;)". The
    // name is captured by value because the parameter is gone by the time the callback runs.
    const auto note = [&](std::string name) {
        return [&heard, name](const auto&... values) {
            heard += name + "(";
            ((heard += Value(values).ToString() + ";"), ...);
            heard += ")";
        };
    };
    const auto ok = note("ok"), fail = note("fail"), end = note("end");
    // An empty answer means that neither callback was called. For the second Request that is
    // because the failure callback is null, which the stub has to tolerate.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { stub.Lifecycle().InitSDK(ok); }, "ok()"},
        {[&] { stub.Network().Request("u", ok, fail, "GET", ""); }, "fail(Stub;)"},
        {[&] { stub.Network().Request("u", ok, nullptr, "GET", ""); }, ""},
        {[&] { stub.Network().DownloadFile("u", ok, fail); }, "fail(Stub;)"},
        {[&] { stub.UI().ShowModal("t", "c", ok, fail); }, "ok()"},
        {[&] { stub.UI().GetMenuButtonBoundingClientRect(ok, fail); }, ""},
        {[&] { stub.Share().ShareAppMessage({}, ok, fail); }, "fail(Stub;)"},
        {[&] { stub.Device().GetClipboardData(ok, fail); }, "ok(;)"},
        {[&] { stub.Device().GetNetworkType(ok, fail); }, "ok(unknown;)"},
        {[&] { stub.Device().GetLocation(ok, fail); }, "fail(Stub;)"},
        {[&] { stub.User().Login(ok, fail); }, "ok(;)"},
        {[&] { stub.User().CheckSession(ok, fail); }, "ok(False;)"},
        {[&] { stub.Pay().Pay("p", "o", "1", "n", end); }, "end(-1;Stub;)"},
        {[&] { stub.Shortcut().CheckSupportShortcut(nullptr, fail, end); }, "end(;)"},
        {[&] { stub.Shortcut().AddShortcut("i", "l", "c", "t", "w", 0, false, ok, fail, end); }, "ok(;)end(;)"},
        {[&] { stub.SecondFloor().UpdateSecondFloorChanel("c", "p", 1, ok, fail); }, "ok()"},
        {[&] { stub.Audio().CreateInnerAudioContext({})->OnCanplay(ok); }, "ok()"},
    };
    for (const auto& [call, answer] : cases) {
        call();
        // Takes the answer and empties the record for the next case.
        EXPECT_EQ(std::exchange(heard, ""), answer);
    }
}

TEST(StubPlatform, KeepsNothingButWhatIsWrittenToAnAudioContext) {
    StubMiniGamePlatform stub;
    stub.Storage().StorageSetIntSync("k", 3);
    // The value written is dropped, and the default passed in is ignored as well: the answers are
    // 0 and an empty text.
    EXPECT_EQ(stub.Storage().StorageGetIntSync("k", 5), 0);
    EXPECT_EQ(stub.Storage().StorageGetStringSync("k", "default"), "");

    const auto first = stub.Audio().CreateInnerAudioContext({});
    // The volume in the options has no effect, so this context still reports 1. Play does not
    // change paused either; of the calls here, only SetVolume leaves a trace, and only in its own
    // context.
    const auto second = stub.Audio().CreateInnerAudioContext({.volume = 0.2f});
    first->SetVolume(0.5f);
    first->Play();
    EXPECT_EQ(std::tuple(first->volume(), first->paused(), second->volume()), std::tuple(0.5f, true, 1.0f));
}

TEST(StubPlatform, LogsAPageWithoutItsToken) {
    const Support::LogCapture log;
    // The log line ends before the question mark, because a query may carry credentials.
    StubMiniGamePlatform().OpenURL("https://account.example.com/note.html?token=secret");
    EXPECT_THAT(log.Lines(), ElementsAre("openurl https://account.example.com/note.html"));
}

TEST(StubPlatform, OpensPackagesFromTheAppsWebServer) {
    Support::ContentHost host;
    // The overlay comes first, so that what is read from the settings afterwards already leads to
    // the test's host.
    Settings::Overlay(host.Settings());
    AssetManager::Initialize();
    ResourcePackage& fish = AssetManager::CreatePackage("FishPackage");
    ResourcePackage& raw = AssetManager::CreatePackage("RawPackage");

    StubMiniGamePlatform stub;
    // Both openings are started before either is waited for, so they run side by side.
    const auto openings = std::array{stub.InitializeFishPackage(fish), stub.InitializeRawPackage(raw)};
    ASSERT_TRUE(Support::StepUntil([&] { return openings[0].IsDone() && openings[1].IsDone(); }));
    // The joined text is empty only if neither opening reports an error.
    EXPECT_EQ(openings[0].Result().Error + openings[1].Result().Error, "");

    const auto version = raw.RequestPackageVersionAsync(false);
    ASSERT_TRUE(Support::StepUntil([&] { return version.IsDone(); }));
    // The request seen by the host proves that the version came over the web and not from a local
    // file.
    EXPECT_THAT(host.TakeRequests(), testing::Contains("/streaming/packages/RawPackage.version"));
}

}  // namespace
