/*
 * Plays the start of the real app against a local content host, from the user's agreement through
 * the downloads to the running game. Each test feeds App a script of clicks and awaited log lines,
 * then checks the exit code, the log, the host's record of requests and the files in the app's
 * data folder. Runs of one test share that folder, so consent and downloads carry over, and most
 * tests need `Agree` only in their first run. Faults come from handlers set on the host, from
 * edited settings or from environment variables that the app inherits.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "e2e/App.h"
#include "engine/loader/ModuleAbi.h"
#include "hosting/ContentHost.h"
#include "modules/ProbeGame.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using namespace testing;
using httplib::Request;
using httplib::Response;

namespace {

constexpr const char* ModulePath = "FishPackage/Assets/GameRes/Game/game_data.bytes";
const std::string Agree = "click agree_btn\n";
const std::string Started = "until Sample game started\n";

class BootRoad : public Test {
protected:
    BootRoad() { PublishSample(host); }

    void PublishModule(const std::string& bytes, const std::string& version) {
        host.Write(ModulePath, bytes);
        host.Publish(version);
    }

    /// Until the app has logged `warning`, lets `fault` answer wherever the path contains `text`.
    void SpoilUntil(const std::string& warning, const std::string& text, std::function<void(Response&)> fault) {
        // Returning true means that the handler has answered; false leaves the request to the
        // host. Once the warning is in the log the fault ends by itself, so the retry meets a
        // sound host.
        host.Intercept([=, this](const Request& request, Response& response) {
            if (request.path.find(text) == std::string::npos || !app.Lines(warning).empty()) return false;
            fault(response);
            return true;
        });
    }

    std::string FishFile(const std::string& asset) const { return host.FileOf("FishPackage", asset); }
    // A cached bundle has no extension: "x.bundle" on the host lies in the folder "x" or the file
    // "x" under `files`.
    Path Cached(const std::string& name) const { return app.Data() / "packages/FishPackage/files" / Path(name).stem(); }

    // `app` is destroyed before `host`, so a handler that reads the app's log must be gone by
    // then.
    void TearDown() override { host.Intercept(nullptr); }

    // Declared before `app`, whose constructor reads the host's settings.
    ContentHost host;
    App app{host};
};

TEST_F(BootRoad, AsksDownloadsAndStartsAtFirstAndThenOnlyStarts) {
    ASSERT_EQ(app.Play(Agree + Started), 0);
    EXPECT_THAT(app.Errors(), IsEmpty());
    EXPECT_THAT(app.Lines("not found audioListener"), IsEmpty()) << "the room's camera has one";
    EXPECT_THAT(host.TakeDownloads(),
                IsSupersetOf({FishFile("game_data"), FishFile("sea.png"), host.FileOf("RawPackage", "surf")}));

    // The script has no click on the agreement this time, so the run also shows that consent was
    // kept.
    ASSERT_EQ(app.Play(Started), 0);
    EXPECT_THAT(app.Lines("Not found update web files !"), SizeIs(1));
    // Taking the list empties it, so this one holds the second run's downloads only.
    EXPECT_THAT(host.TakeDownloads(), IsEmpty());
}

TEST_F(BootRoad, UpdatesOnlyTheChangedFileRunsTheNewCodeAndClearsTheOld) {
    ASSERT_EQ(app.Play(Agree + Started), 0);
    // Taken before the new module is published, because FishFile then answers with the new file's
    // name.
    const Path old = Cached(FishFile("game_data"));
    ASSERT_TRUE(exists(old));
    // Drops the first run's requests, so that the check below sees the update alone.
    host.TakeRequests();

    PublishModule(ProbeGame(2), "2");
    ASSERT_EQ(app.Play("until Probe 2: Update"), 0);
    EXPECT_THAT(host.TakeDownloads(), ElementsAre(FishFile("game_data")));
    EXPECT_FALSE(exists(old));
}

TEST_F(BootRoad, EndsWithNothingSentOrStoredWhenTheUserDisagrees) {
    // Start adds no "quit", unlike Play, so the exit code of 0 shows that the click itself ended
    // the app.
    app.Start("click disagree_btn");
    EXPECT_EQ(app.Wait(), 0);
    EXPECT_THAT(app.Lines("Application quit"), SizeIs(1));
    EXPECT_THAT(host.TakeRequests(), ElementsAre("/agreement/qv/byVersion.json"));
    // The agreement has to be clicked again, in the same data folder: the refusal was not taken
    // for consent.
    EXPECT_EQ(app.Play(Agree + Started), 0);
}

TEST_F(BootRoad, GoesOnPastAnOptionalNewAppButNotPastAForcedOne) {
    host.Options.Announces = NewApp::Forced;
    // The box is still there for a second click after the first has opened the store, and the
    // later wait gives the app time to go on wrongly.
    ASSERT_EQ(app.Play(Agree + "until 发现了新的APP：True\nclick jump_btn\nuntil store.html\nclick jump_btn\nwait 10"),
              0);
    EXPECT_THAT(app.Lines("FsmCreatePackage"), IsEmpty());

    host.Options.Announces = NewApp::Optional;
    EXPECT_EQ(app.Play("until 发现了新的APP：False\nclick close_btn\n" + Started), 0);
}

TEST_F(BootRoad, ShowsABoxForEachFailureAndGoesOnAfterItsRetry) {
    const std::string picture = FishFile("sea.png");
    const std::string sound = Files::ReadText(host.Options.Packages / picture);
    const auto send = [](std::string body) {
        return [=](Response& response) { response.set_content(body, "text/plain"); };
    };
    // The last three cases spoil the same picture: too short, too long, and of the right length
    // with other bytes. A check of the size alone would let the last one through.
    const struct {
        std::string path;
        std::function<void(Response&)> fault;
        std::string warning;
    } cases[] = {
        {"RawPackage.version", [](Response& response) { response.status = 500; }, "请求游戏资源版本失败"},
        {"FishPackage_1.manifest", send("Not signed\n{}"), "请求游戏资源清单失败"},
        {picture, send(sound.substr(0, 1000)), "文件下载失败 : " + picture},
        {picture, send(sound + "more"), "文件下载失败 : " + picture},
        {picture, send(Noise(sound.size())), "文件下载失败 : " + picture},
    };
    // A sound first run stores the consent, so the rounds below need to click only the box's
    // button.
    ASSERT_EQ(app.Play(Agree + Started), 0);
    for (const auto& [path, fault, warning] : cases) {
        // The run before has cached the picture, and a cached file is not asked for again.
        remove(Cached(picture));
        // Three rounds wait for the same warning. Each start empties the log, so the warning of an
        // earlier round does not end this fault before it has begun.
        SpoilUntil(warning, path, fault);
        ASSERT_EQ(app.Play("until " + warning + "\nclick Button\n" + Started), 0) << warning;
    }
}

TEST_F(BootRoad, DownloadsNothingWithoutAKeyOrUnderAnother) {
    app.Settings["content"]["publicKey"] = nullptr;
    // The text is awaited twice with a click between, so the retry has to fail as well.
    ASSERT_EQ(app.Play(Agree + "until Init FishPackage failed：\nclick Button\nuntil Init FishPackage failed："), 0);
    EXPECT_THAT(app.Errors(), Each(HasSubstr("content.publicKey")));

    // Another host's settings carry another public key, which does not fit what this host has
    // signed.
    app.Settings["content"] = ContentHost().Settings()["content"];
    EXPECT_EQ(app.Play("until does not verify\nuntil 请求游戏资源清单失败"), 0);
    EXPECT_THAT(host.TakeDownloads(), IsEmpty());
    const auto lines = app.Lines("");
    const auto error = std::ranges::find_if(lines, [](const auto& line) {
        return line.starts_with("error: ") && line.find("content.publicKey") != std::string::npos;
    });
    const auto box =
        std::ranges::find_if(lines, [](const auto& line) { return line.find("请求游戏资源清单失败") != line.npos; });
    // Both are positions in one log. Without an error line, `error` is the end of the list and not
    // less than `box`, so the check fails then too.
    EXPECT_LT(error, box) << "the error comes before the box's text";
}

TEST_F(BootRoad, StaysAtItsBoxOnLowStorage) {
    app.Settings["substituteSdk"]["freeBytes"] = 1000;
    ASSERT_EQ(app.Play(Agree + "until Mobile free space = 1000\nclick Button\nclick Button\nclick Button"), 0);
    // The three clicks must not lead back into this step: it is entered once, and the app stays at
    // the box.
    EXPECT_THAT(app.Lines("FsmCreateDownloader"), SizeIs(1));
    EXPECT_THAT(host.TakeDownloads(), IsEmpty());
}

TEST_F(BootRoad, StartsNoModuleThatIsNoReleaseBuildOrNoModule) {
    PublishModule(ProbeGame(1), "2");
    // The app is spawned with this process's environment, which carries the switch to the probe
    // module. It has to be unset again, or the modules below would fail for this reason.
    setenv(ProbeIsDebugBuild, "1", 1);
    ASSERT_EQ(app.Play(Agree + "until 请使用Release版本程序集！\nclick Frame\nwait 10"), 0);
    // The full list of the probe's lines: the module was loaded and asked, but not started.
    EXPECT_THAT(app.Lines("Probe"), ElementsAre("Probe 1: Loaded", "Probe 1: CheckReleaseDLL"));
    EXPECT_THAT(app.Errors(), Contains(HasSubstr("The game cannot start: DozaRovi.Main.CheckReleaseDLL failed")));
    unsetenv(ProbeIsDebugBuild);

    const std::string sound = ProbeGame(1);
    std::string foreign = sound;
    const ModuleAbi::Note note;
    // Changes one byte within the last four of the module's note. The file is still a shared
    // object, so it is the comparison of notes that must refuse it.
    ++foreign.at(sound.find(std::string_view(reinterpret_cast<const char*>(&note), sizeof note)) + sizeof note - 4);
    const struct {
        std::string module;
        const char* fails;
        std::string line;
    } cases[] = {
        {"No module", "", "TideshellModuleEntry failed: the game module cannot be loaded: it is no shared object"},
        {foreign, "",
         "TideshellModuleEntry failed: the game module cannot be loaded: it was built against other headers"},
        {ProbeGame(4), "", "TideshellModuleEntry failed: the game module cannot be loaded: libprobe_missing.so"},
        {sound, "throw", "DozaRovi.Main.Start failed: unknown exception (int)"},
        {sound, "scene", "DozaRovi.Main.Start failed"},
    };
    // Versions 1 and 2 are taken by the fixture and the debug build, and each case is published
    // under a new one.
    int version = 3;
    for (const auto& [module, fails, line] : cases) {
        setenv(ProbeStartFails, fails, 1);
        PublishModule(module, std::to_string(version++));
        ASSERT_EQ(app.Play("until The game cannot start: \nclick Frame\nwait 10"), 0) << line;
        const auto lines = app.Lines("The game cannot start: ");
        ASSERT_THAT(lines, SizeIs(1)) << line;
        EXPECT_THAT(lines[0], AllOf(HasSubstr(line), HasSubstr("The way out: ")));
        // The loader's reason must stand in the same line as the failure, not in a second one of
        // its own.
        EXPECT_THAT(app.Lines("cannot be loaded"), Each(HasSubstr("The game cannot start: "))) << "one line";
        EXPECT_THAT(app.Lines("Probe 1: Update"), IsEmpty()) << line;
    }
    unsetenv(ProbeStartFails);
}

TEST_F(BootRoad, FetchesDamagedFilesAgainUnasked) {
    ASSERT_EQ(app.Play(Agree + Started), 0);
    Damage(Cached(FishFile("game_data")));
    // Cut to 100 bytes, so its length is wrong. The next script has no click, so both files must
    // be fetched without a box.
    resize_file(Cached(FishFile("sea.png")), 100);
    host.TakeRequests();

    ASSERT_EQ(app.Play(Started), 0);
    EXPECT_THAT(host.TakeDownloads(), ElementsAre(FishFile("sea.png"), FishFile("game_data")));
    EXPECT_THAT(app.Errors(), IsEmpty());
}

TEST_F(BootRoad, AfterAnEndInTheMiddleOfADownloadFetchesOnlyWhatIsMissing) {
    const std::string surf = host.FileOf("RawPackage", "surf");
    const Path incoming = app.Data() / "packages/RawPackage/incoming";
    ASSERT_EQ(app.Play(Agree + Started), 0);

    // SIGKILL cannot be caught, so Wait gives 137. On SIGTERM the app ends by itself with 0.
    // Either way the next run must clean up.
    for (const int signal : {SIGKILL, SIGTERM}) {
        // Raw files keep their full name in the cache, so Cached, which takes off the extension,
        // does not fit here.
        remove(app.Data() / "packages/RawPackage/files" / surf);
        host.Intercept([&](const Request& request, Response& response) {
            if (!request.path.ends_with(surf)) return false;
            // Promises 2000 bytes but sends 1000 and then stalls, which holds the app in the
            // middle of the transfer.
            response.set_content_provider(2000, "audio/wav", [&](size_t, size_t, httplib::DataSink& sink) {
                sink.write(Noise(1000).data(), 1000);
                host.Server().Stall();
                return false;
            });
            return true;
        });
        app.Start("");
        // Only a file in `incoming` shows that the download has reached the disk; a signal sent
        // earlier might leave nothing to clean up.
        ASSERT_TRUE(StepUntil([&] { return !NamesIn(incoming).empty(); }));
        app.Signal(signal);
        EXPECT_EQ(app.Wait(), signal == SIGKILL ? 128 + SIGKILL : 0);

        host.Intercept(nullptr);
        host.TakeRequests();
        ASSERT_EQ(app.Play(Started), 0);
        EXPECT_THAT(host.TakeDownloads(), ElementsAre(surf));
        EXPECT_THAT(NamesIn(incoming), IsEmpty());
    }
}

TEST_F(BootRoad, AfterAFullDiskFetchesOnlyWhatIsMissing) {
    // The app inherits both: a file may grow to 1 MB, and a write past that fails instead of ending the app.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // The hard limit stays as it was, because an ordinary process may raise its soft limit again
    // only up to that.
    const rlimit small{1'000'000, unlimited.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The box of each failed file comes as soon as that file fails, the reason only once the downloader is over: the
    // other transfers may still be under way at the first box.
    app.Start(Agree + "until Cannot write\nquit");
    // The running app keeps the limits it was spawned with, so the test can lift its own at once.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    ASSERT_EQ(app.Wait(), 0) << "The first run's log:\n" << app.Log();
    EXPECT_THAT(app.Lines("文件下载失败 : " + FishFile("sea.png")), SizeIs(1)) << app.Log();

    std::vector<std::string> kept;
    for (const char* package : {"FishPackage", "RawPackage"}) {
        std::ranges::copy(NamesIn(app.Data() / "packages" / package / "files"), std::back_inserter(kept));
    }
    // With nothing kept, the last check would have nothing to compare and would prove nothing.
    EXPECT_THAT(kept, Not(IsEmpty()));
    host.TakeRequests();
    ASSERT_EQ(app.Play(Started), 0);
    std::vector<std::string> fetched;
    for (const std::string& name : host.TakeDownloads()) {
        // Bundles are cached without their extension, so it is taken off here to make the names
        // comparable with `kept`; other files keep theirs.
        fetched.push_back(name.ends_with(".bundle") ? Path(name).stem().string() : name);
    }
    EXPECT_THAT(fetched, Contains(Path(FishFile("sea.png")).stem().string()));
    EXPECT_THAT(fetched, Each(Not(AnyOfArray(kept))));
}

TEST(SceneOption, OpensThePackagesAndTheModulesTypesWithoutStartingTheGame) {
    App app;
    ASSERT_EQ(app.Play("click sea", {"--scene", SampleFile("scenes/package.json")}), 0);
    EXPECT_THAT(app.Errors(), IsEmpty());

    const TempFolder content;
    content.Write(ModulePath, ProbeGame(1));
    // Even an empty file creates the RawPackage folder, so the content has both packages.
    content.Write("RawPackage/readme.txt", "");
    const Path scene = content.Write("scene.json", R"({"objects": [{"components": [{"type": "DozaRovi.Greeter"}]}]})");
    app.Settings["content"]["folder"] = content.Path().string();
    ASSERT_EQ(app.Play("wait 10", {"--scene", scene}), 0);
    // CheckReleaseDLL, which the boot road calls, is absent: the module only supplies the
    // component's type, and the scene wakes it.
    EXPECT_THAT(app.Lines("Probe"), ElementsAre("Probe 1: Loaded", "Probe 1: Awake"));

    app.Settings["content"]["folder"] = "/nowhere";
    // Here the app gives up by itself with exit code 2, before the script's "quit" could give 0.
    EXPECT_EQ(app.Play("", {"--scene", scene}), 2);
    EXPECT_THAT(app.Log(), HasSubstr("/nowhere/FishPackage is not a folder"));
}

}  // namespace
