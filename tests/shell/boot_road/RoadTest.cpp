#include "RoadFixture.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Application.h"
#include "engine/ui/Controls.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/BootManager.h"
#include "shell/boot/FsmCreatePackage.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Global.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

class Road : public RoadFixture {
protected:
    /// The lines that start with the text, without it.
    std::vector<std::string> After(const std::string& start) const {
        std::vector<std::string> rests;
        for (const std::string& line : log.Lines()) {
            if (line.starts_with(start)) rests.push_back(line.substr(start.size()));
        }
        return rests;
    }

    std::vector<std::string> BootFiles() const {
        return {host.FileOf("FishPackage", "game_data"), host.FileOf("FishPackage", "hall"),
                host.FileOf("FishPackage", "shark"), host.FileOf("RawPackage", "intro")};
    }

    int64_t BytesOf(const std::vector<std::string>& names) const {
        int64_t bytes = 0;
        for (const std::string& name : names) {
            bytes += file_size(host.Options.Packages / name);
        }
        return bytes;
    }

    static std::string Load(const char* location) {
        const AssetHandle handle = AssetManager::GetPackage("FishPackage").LoadAssetAsync<TextAsset>(location);
        EXPECT_TRUE(StepUntil([&] { return handle.IsDone(); }));
        return handle.Succeeded() ? std::string(handle.AssetObject<TextAsset>()->Text()) : handle.LastError();
    }
};

TEST_F(Road, WalksItsStatesReportsThemAndDownloadsTheTaggedFiles) {
    OpenBootSceneAgain();
    const auto reporter = SceneObject::Create("Reporter");
    StepFrames();
    BootManager::Instance().Run();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Update"));

    EXPECT_FALSE(reporter);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(After("Boot state change：Fsm"),
                ElementsAre("CheckPrivacy", "QueryAppInfo", "CreatePackage", "UpdateManifest", "CreateDownloader",
                            "DownloadWebFiles", "ClearUnusedFiles", "StartGame"));
    EXPECT_THAT(host.TakeDownloads(), UnorderedElementsAreArray(BootFiles()));
    EXPECT_THAT(After("Boot Downloading  RawPackage,"), ElementsAre(host.FileOf("RawPackage", "intro") + ",25"));

    std::vector<std::string> steps;
    for (const Json& step : Reported("BOOT_STEPS", 9)) {
        steps.push_back(JsonText(step["proj_step"]).substr(3));
    }
    EXPECT_THAT(steps, UnorderedElementsAre("QuerySDKInfo", "QueryAppInfo", "CreatePackage", "UpdateManifest",
                                            "CreateDownloader", "DownloadWebFiles", "ResourceDone", "ClearUnusedFiles",
                                            "StartGame"));
    EXPECT_THAT(Reported("ENTER_BOOT_SCENE"), SizeIs(1));
    for (const char* event : {"CDN_DOWNLOAD_BEGIN", "CDN_DOWNLOAD_END"}) {
        EXPECT_EQ(Reported(event).at(0)["proj_total_size"], BytesOf(BootFiles()));
    }
}

TEST_F(Road, ShowsEachPackagesDownloadFromAnEmptySliderToItsTotals) {
    using Progress = ResourceEventDefine::DownloadProgress;
    std::vector<std::array<int64_t, 4>> reports;
    std::vector<float> slider;
    EventGroup listeners;
    OpenBootSceneAgain();
    listeners.AddListener<Progress>([&](const IEventMessage& message) {
        const auto& progress = dynamic_cast<const Progress&>(message);
        reports.push_back({progress.TotalDownloadCount, progress.CurrentDownloadCount, progress.TotalDownloadSizeBytes,
                           progress.CurrentDownloadSizeBytes});
        slider.push_back(Scene::Find("loading_view/slider")->GetComponent<Slider>()->GetValue());
    });
    ASSERT_TRUE(RunUntilLogged("Probe 1: Update"));

    const std::vector<std::string> fish = {host.FileOf("FishPackage", "game_data"), host.FileOf("FishPackage", "hall"),
                                           host.FileOf("FishPackage", "shark")};
    const int64_t fishBytes = BytesOf(fish), rawBytes = BytesOf({host.FileOf("RawPackage", "intro")});
    const auto second = std::ranges::find_if(reports, [](const auto& report) { return report[0] == 1; });
    ASSERT_NE(second, reports.begin());
    ASSERT_NE(second, reports.end());
    EXPECT_EQ(*std::prev(second), (std::array<int64_t, 4>{3, 3, fishBytes, fishBytes}));
    EXPECT_EQ(reports.back(), (std::array<int64_t, 4>{1, 1, rawBytes, rawBytes}));
    for (auto report = second; report != reports.end(); ++report) {
        EXPECT_EQ((*report)[2], rawBytes);
    }
    // The window, which listens later, is called first: the slider shows the report that is being heard.
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_FLOAT_EQ(slider[i], static_cast<float>(reports[i][3]) / static_cast<float>(reports[i][2])) << i;
    }
}

TEST_F(Road, GivesTheGameItsFramesAcrossScenesFromTheLateStepOfItsFirst) {
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    Template empty(Json{{"objects", Json::array()}}, nullptr, "empty");
    Scene::Load(empty);
    EventCenter::Listen("posted", [](const Engine::Values&) { Log::Info("Probe 1: heard"); });
    EventCenter::Post("posted", {});
    StepFrames(2);

    const auto calls = After("Probe 1: ");
    EXPECT_THAT(std::vector(calls.end() - 7, calls.end()),
                ElementsAre("Start", "LateUpdate", "Update", "LateUpdate", "Update", "heard", "LateUpdate"));
}

TEST_F(Road, RunsAnUpdateWhenTheGameSendsItBack) {
    std::vector<int> percents;
    EventGroup listeners;
    listeners.AddListener<ResourceEventDefine::ClearCacheProgress>([&](const IEventMessage& message) {
        percents.push_back(static_cast<const ResourceEventDefine::ClearCacheProgress&>(message).Progress);
    });
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    host.Write("FishPackage/Assets/GameRes/Game/game_data.bytes", ProbeGame(2));
    host.Publish("2");

    BootManager::Instance().Transition("FsmCreatePackage");
    ASSERT_TRUE(RunUntilLogged("Probe 2: Update"));
    EXPECT_THAT(percents, ElementsAre(0)) << "Only a change is sent, and each clearing took one frame";
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Road, TakesItsAddressesAndAFixedVersionFromTheSdk) {
    const std::string origin = host.Server().Url();
    Settings::Overlay({{"hosts", {{"sdk", TestServer::RefusingUrl()}, {"cdn", TestServer::RefusingUrl()}}}});
    SetSdk("serverUrl", origin + "/");
    SetSdk("cdnUrl", origin + "/kpl/release/9.1/ios/");
    SetSdk("manifestVersion", "1");
    std::atomic<bool> isSigned = false;
    host.Intercept([&](const httplib::Request& request, httplib::Response&) {
        if (request.path.ends_with("orx_app_store")) {
            isSigned = request.get_param_value("clientId").starts_with("Android_") &&
                       request.get_param_value("code").size() == 32 &&
                       request.get_header_value("Content-Length") == "4";
        }
        return false;
    });
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    host.Intercept(nullptr);

    EXPECT_TRUE(isSigned);
    EXPECT_EQ(Global::cdnUrl2, origin + "/kpl/release/");
    EXPECT_EQ(log.Count("skip request package version and ues global scrpit value : 1"), 2);
    EXPECT_THAT(host.TakeRequests(), AllOf(Contains("/kpl/release/9.1/android/FishPackage_1.manifest"),
                                           Not(Contains(EndsWith(".version")))));
}

TEST_F(Road, KeepsItsContentAddressWhenTheSdksDoesNotParse) {
    SetSdk("cdnUrl", "http://cdn.test/release/9.1/linux/");
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    EXPECT_THAT(log.Errors(), ElementsAre("Parse new cdn url format error : http://cdn.test/release/9.1/linux/"));
}

TEST_F(Road, NeedsMoreFreeBytesThanAllMissingFilesHave) {
    const int64_t needed =
        BytesOf(BootFiles()) + BytesOf({host.FileOf("FishPackage", "boss"), host.FileOf("RawPackage", "trailer")});
    SetSdk("freeBytes", needed);
    OpenBootSceneAgain();
    const Json lack = Reported("DEVICE_FREE_SPACE_LACK").at(0);
    EXPECT_EQ(lack["proj_free_space"], needed);
    EXPECT_EQ(lack["proj_need_space"], needed);
    EXPECT_EQ(log.Count("FsmDownloadWebFiles"), 0);

    int rounds = 0;
    for (const int64_t free : {needed + 1, int64_t{-1}}) {
        SetSdk("freeBytes", free);
        BootManager::Instance().Transition("FsmCreateDownloader");
        EXPECT_EQ(log.Count("FsmDownloadWebFiles"), ++rounds) << free;
    }
}

TEST_F(Road, StartsTheGameOnceWhenSeveralRetryBoxesArePressedInTurn) {
    host.Refuse(".bundle");
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("文件下载失败", 3));
    EXPECT_THAT(host.TakeDownloads(), AllOf(SizeIs(3 * 4), Each(EndsWith(".bundle"))));

    std::atomic<bool> held = true;
    host.Intercept([&](const httplib::Request& request, httplib::Response&) {
        if (request.path.ends_with(".bundle")) held.wait(true);
        return false;
    });
    Press("Frame/Button");
    Press("Frame/Button");
    held = false;
    held.notify_all();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    host.Intercept(nullptr);

    Press("Frame/Button");
    StepFrames(30);
    EXPECT_FALSE(Scene::Find("Frame"));
    EXPECT_EQ(log.Count("FsmDownloadWebFiles"), 3);
    EXPECT_EQ(log.Count("FsmClearUnusedFiles"), 1);
    EXPECT_EQ(log.Count("Probe 1: Start"), 1);
}

TEST_F(Road, DropsAManifestUpdateThatAnotherHasOvertaken) {
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("FsmUpdateManifest"));
    ResourceEventDefine::UserTryUpdateManifest::SendEvent();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    EXPECT_EQ(log.Count("FsmCreateDownloader"), 1);
}

TEST_F(Road, InitialisesOnlyThePackageThatFailedAtItsRetry) {
    Files::Write(Paths::Data() / "packages/RawPackage", "A file where the cache should be");
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Init RawPackage failed ："));
    remove(Paths::Data() / "packages/RawPackage");
    Press("Frame/Button");
    EXPECT_TRUE(RunUntilLogged("Probe 1: Start"));
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(Road, EndsAtABoxWithoutAButtonForAModuleThatIsNoReleaseBuild) {
    setenv(ProbeIsDebugBuild, "1", 1);
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilShown("Frame/Info"));
    EXPECT_EQ(Scene::Find("Frame")->ParentObject()->ParentObject()->Name(), "Canvas");
    EXPECT_FALSE(Scene::Find("Frame/Button"));
}

TEST_F(Road, UnscramblesBundlesWithTheKeyOfTheSettingsAndTakesPlainOnesAsTheyAre) {
    const std::string scrambled = Files::ReadText(host.Options.Packages / host.FileOf("FishPackage", "boss"));
    EXPECT_EQ(scrambled.substr(0, 2), std::string({'P' ^ 90, 'K' ^ 90}));
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    EXPECT_EQ(Load("boss"), "FishPackage/Later/boss.txt");

    Settings::Overlay({{"content", {{"bundleKey", 0}}}});
    EXPECT_THAT(Load("shark"), HasSubstr("content.bundleKey"));

    host.Publish("plain");
    Settings::Overlay({{"content", {{"bundleKey", 7}}}});
    BootManager::Instance().Transition("FsmUpdateManifest");
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start", 2));
    EXPECT_EQ(Load("shark"), "FishPackage/Fish/shark.txt");
}

TEST(BundleStream, UnscramblesOnlyTheBytesThatAReadFills) {
    Settings::Overlay({{"content", {{"bundleKey", 0x0F}}}});
    const TempFolder folder;
    FsmCreatePackage::DecryptionServices::BundleStream stream(folder.Write("bundle", "\x10\x20"));
    Bytes buffer{1, 1, 1, 1, 1};
    EXPECT_EQ(stream.Read(buffer, 1, 4), 2);
    EXPECT_THAT(buffer, ElementsAre(1, 0x1F, 0x2F, 1, 1));
    EXPECT_THROW(stream.Read(buffer, 2, 4), OutOfRangeError);
}

TEST(ContentAddress, EndsInThePlatformsFolder) {
    const std::pair<const char*, const char*> cases[] = {{"android", "android"},       {"ios", "ios"},
                                                         {"windows", "windows"},       {"mac", "windows"},
                                                         {"windowsEditor", "android"}, {"macEditor", "android"}};
    for (const auto& [platform, folder] : cases) {
        Settings::Overlay({{"platform", platform}});
        EXPECT_EQ(FsmCreatePackage::GetHostServerFallbackURL(),
                  std::string("https://app.example.com/kpl/release/8.16n/") + folder);
    }
    Settings::Overlay({{"platform", "linux"}});
    EXPECT_THAT(FsmCreatePackage::GetHostServerMainURL, ThrowsMessage<NotImplementedError>(StrEq("Linux")));
}

}  // namespace
