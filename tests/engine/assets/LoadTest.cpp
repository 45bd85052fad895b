/*
 * Loads assets and raw files in host, simulated, offline and web mode and through a spawner, and
 * compares what comes back with what the content host published. A test usually opens a package,
 * loads by a synchronous or an asynchronous call, then looks at the handle and at the requests
 * that the host recorded. Taking those records also empties them, so each check sees only what
 * happened since the last one. Several tests damage, swap or withhold files between two loads to
 * show which copy the package relies on.
 */
#include "PackageFixture.h"
#include "engine/base/Settings.h"
#include "engine/kit/GameObjectPool.h"
#include "engine/scene/Template.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

using Loads = PackageFixture;

TEST_F(Loads, FindAnAssetByPathOrByAnyShortNameThatIsItsAlone) {
    // Gives "sign" a second owner beside Lobby/sign.txt, so that short name stops working while
    // "sign.txt" still names one asset. It has to be published before the package is opened, or
    // the package would know only one of them.
    host.Write("Game/Extra/sign.md", "Another");
    host.Publish("2");
    const auto package = Open("Game");
    for (const char* location : {"Base/hello.txt", "Base/hello", "hello.txt", "hello"}) {
        EXPECT_EQ(TextOf(package->LoadAssetSync<TextAsset>(location)), "Hello") << location;
    }
    EXPECT_EQ(TextOf(package->LoadAssetSync<TextAsset>("sign.txt")), "Welcome");
    // Each fails in its own way: a name that two assets share, a folder that does not hold the
    // file, a path that climbs with "..", and no name. The check and the load have to agree on all
    // of them.
    for (const char* location : {"sign", "Lobby/hello", "../Game/Base/hello.txt", ""}) {
        EXPECT_FALSE(package->CheckLocationValid(location)) << location;
        EXPECT_THROW(std::ignore = package->LoadAssetSync<TextAsset>(location), IoError);
    }
}

TEST_F(Loads, FetchAFileOnFirstUseWithWhatItRefersTo) {
    const auto package = Open("Game");
    const AssetHandle first = package->LoadAssetAsync<Template>("boss");
    // Starts while the first load is still pending. The equal objects and the mere two downloads
    // below show that both handles share one load.
    const AssetHandle second = Await(package->LoadAssetAsync<Template>("boss"));
    ASSERT_TRUE(Await(first).Succeeded()) << first.LastError();
    EXPECT_EQ(first.AssetObject(), second.AssetObject());
    EXPECT_THAT(host.TakeDownloads(), UnorderedElementsAre(host.FileOf("Game", "boss"), host.FileOf("Game", "fin")));

    EXPECT_TRUE(first.AssetObject<Template>()->Instantiate()->GetTransform().Find("fin"));
    // The downloads were taken above, so a late fetch of "fin" while the template is instantiated
    // would show up here.
    EXPECT_THAT(host.TakeDownloads(), IsEmpty());
}

TEST_F(Loads, GiveARawFileAsAPathThatMayKeepItsExtension) {
    PackageParameters parameters = host.HostMode();
    parameters.Options[PackageOption::AppendFileExtension] = true;
    const auto package = Open("Raw", parameters);

    const AssetHandle outro = Await(package->LoadRawFileAsync("outro"));
    EXPECT_EQ(outro.RawFilePath(), Cache("Raw") / host.FileOf("Raw", "outro"));
    EXPECT_EQ(outro.RawFilePath().extension(), ".mp4");
    EXPECT_EQ(outro.RawFileText(), "The end");
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole content.
    EXPECT_TRUE(package->LoadRawFileSync("intro").RawFileData() == ToBytes(big));
    // "hello" comes in a bundle here, which cannot be handed out as a raw file.
    EXPECT_THROW(std::ignore = Open("Game")->LoadRawFileSync("hello"), IoError);
}

TEST_F(Loads, GiveARawFileAsTheBytesThatWereCheckedThoughTheFileChangesAfterwards) {
    const auto package = Open("Raw");
    // One handle from each way of loading, since both must hold on to the bytes they checked.
    const struct {
        AssetHandle handle;
        std::string content;
    } cases[] = {{package->LoadRawFileSync("outro"), "The end"}, {Await(package->LoadRawFileAsync("intro")), big}};
    for (const auto& [handle, content] : cases) {
        // Overwrites the file behind the handle. If one of the accessors below read the path
        // again, it would return "Forged".
        Files::Write(handle.RawFilePath(), "Forged");
        EXPECT_EQ(handle.RawFileText(), content);
        EXPECT_TRUE(handle.RawFileData() == ToBytes(content));
        EXPECT_EQ(AsText(*handle.RawFileContent()), content);
    }
    EXPECT_THROW(std::ignore = AssetHandle().RawFileText(), IoError);
}

TEST_F(Loads, NeverUseADamagedFileButFetchItAgain) {
    const auto game = Open("Game");
    const auto raw = Open("Raw");
    // Covers both kinds of file, both ways of loading, and a package opened anew over the same
    // cache. Each function returns only the text, so no handle outlives the call.
    const struct {
        Path file;
        std::function<std::string()> load;
    } cases[] = {
        {Cached("Game", "big"), [&] { return TextOf(game->LoadAssetSync<TextAsset>("big")); }},
        {Cached("Game", "big"), [&] { return TextOf(Await(game->LoadAssetAsync<TextAsset>("big"))); }},
        {Cached("Game", "big"), [&] { return TextOf(Open("Game")->LoadAssetSync<TextAsset>("big")); }},
        {Cached("Raw", "intro"), [&] { return raw->LoadRawFileSync("intro").RawFileText(); }},
        {Cached("Raw", "intro"), [&] { return Await(raw->LoadRawFileAsync("intro")).RawFileText(); }},
    };
    for (const auto& [file, load] : cases) {
        // Makes sure that a sound file lies in the cache before it is damaged.
        ASSERT_TRUE(load() == big);
        Damage(file);
        // Forgets what the first load asked for, so that the single download counted below is the
        // repair.
        host.TakeRequests();
        EXPECT_TRUE(load() == big);
        EXPECT_THAT(host.TakeDownloads(), SizeIs(1));
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Loads, RefuseASoundBundleThatTakesThePlaceOfTheCheckedOne) {
    const auto package = Open("Game");
    ASSERT_EQ(TextOf(package->LoadAssetSync<TextAsset>("sign")), "Welcome");
    const Path cached = Cached("Game", "sign");
    host.Write("Game/Lobby/sign.txt", "Go away");
    host.Publish("forged");
    // FileOf now means the newly published bundle, which is intact but holds "Go away". Only a
    // comparison with the manifest that the open package already has can tell that it does not
    // belong at this path.
    Files::Write(cached, Files::ReadBytes(host.Options.Packages / host.FileOf("Game", "sign")));

    EXPECT_EQ(TextOf(package->LoadAssetSync<TextAsset>("sign")), "Welcome");
}

TEST_F(Loads, FailWhenTheirFileCannotBeFetchedAndSucceedOnceItCan) {
    const auto package = Open("Game");
    host.Refuse(".bundle");
    EXPECT_THROW(std::ignore = package->LoadAssetSync<TextAsset>("hello"), IoError);
    // The synchronous load throws, while the asynchronous one finishes with a handle that carries
    // the error and no object.
    const AssetHandle failed = Await(package->LoadAssetAsync<TextAsset>("hello"));
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_THAT(failed.LastError(), HasSubstr("503"));
    EXPECT_EQ(failed.AssetObject(), nullptr);

    // Lifts the refusal. The same package then succeeds without being opened again, so a failure
    // must not be remembered.
    host.Intercept(nullptr);
    EXPECT_EQ(TextOf(Await(package->LoadAssetAsync<TextAsset>("hello"))), "Hello");
}

TEST_F(Loads, CallBackOnceUnlessReleasedAndAlwaysLetAWaitingRoutineGoOn) {
    const auto package = Open("Game");
    std::vector<std::string> heard;
    const auto hear = [&](const AssetHandle& handle) { heard.push_back(TextOf(handle)); };
    // The handle is taken by value and the counter by pointer because a coroutine keeps its
    // parameters, but not the lambda's captures, in its own frame.
    const auto wait = [](AssetHandle handle, int* resumed) -> Task<> {
        co_await handle;
        ++*resumed;
    };
    int resumed = 0;
    const AssetHandle kept = package->LoadAssetAsync<TextAsset>("hello");
    const AssetHandle released = package->LoadAssetAsync<TextAsset>("sign");
    const std::array waits{wait(kept, &resumed), wait(released, &resumed)};
    kept.OnCompleted(hear);
    released.OnCompleted(hear);
    // Released before any frame has run, so "sign" is never downloaded, its callback stays silent,
    // and yet the routine waiting for it must resume.
    released.Release();
    EXPECT_TRUE(released.IsDone() && !released.IsValid() && !released.Succeeded());

    ASSERT_TRUE(StepUntil([&] { return resumed == 2; }));
    // Registering on a finished handle still calls back, which makes the second "Hello". The
    // released handle adds nothing, early or late.
    kept.OnCompleted(hear);
    released.OnCompleted(hear);
    EXPECT_THAT(heard, ElementsAre("Hello", "Hello"));
    EXPECT_THAT(host.TakeDownloads(), ElementsAre(host.FileOf("Game", "hello")));
}

TEST_F(Loads, GiveTheNewAssetAfterAManifestUpdate) {
    const auto package = Open("Game");
    const AssetHandle old = package->LoadAssetSync<TextAsset>("hello");
    host.Write("Game/Base/hello.txt", "Hello again");
    host.Publish("2");
    ASSERT_EQ(Await(package->UpdatePackageManifestAsync("2")).Error, "");
    EXPECT_EQ(TextOf(package->LoadAssetSync<TextAsset>("hello")), "Hello again");
    // The earlier handle keeps the object it loaded; the update changes only what later loads
    // find.
    EXPECT_EQ(TextOf(old), "Hello");
}

TEST_F(Loads, InSimulationReadTheFolderAndTakeTheirFrames) {
    // Has to come before SimulateBuild, which needs to know the content folder.
    Settings::Overlay({{"content", {{"folder", host.ContentFolder().string()}}}});
    const auto package = Open(
        "Game", {.Mode = PlayMode::EditorSimulate,
                 .Root = AssetManager::SimulateBuild("Game"),
                 .Options = {{PackageOption::AsyncSimulateMinFrame, 10}, {PackageOption::AsyncSimulateMaxFrame, 30}}});
    EXPECT_EQ(package->CreateResourceDownloader({})->TotalDownloadCount(), 0);

    const AssetHandle hello = package->LoadRawFileAsync("hello");
    // Nine frames stay below the minimum of 10, and 21 more reach the maximum of 30. From then on
    // only the reading itself can hold the load up.
    StepFrames(9);
    EXPECT_FALSE(hello.IsDone());
    StepFrames(21);
    ASSERT_TRUE(StepUntil([&] { return hello.IsDone(); })) << "once a worker has read the file";
    EXPECT_EQ(hello.RawFilePath(), host.ContentFolder() / "Game/Base/hello.txt");
    EXPECT_EQ(hello.RawFileText(), "Hello");
    EXPECT_THAT(host.TakeRequests(), IsEmpty());
}

TEST_F(Loads, UseShippedFilesWithoutAServerAndInHostModeReplaceDamagedOnes) {
    const TempFolder shipped;
    std::filesystem::copy(host.Options.Packages, shipped.Path());
    // Only "sign" is damaged, so "hello" shows that the other shipped files stay usable.
    Damage(shipped.Path() / host.FileOf("Game", "sign"));

    const auto offline = Open("Game", {.Mode = PlayMode::Offline, .Root = shipped.Path()});
    EXPECT_EQ(TextOf(Await(offline->LoadAssetAsync<TextAsset>("hello"))), "Hello");
    // TextOf gives the error of a handle that failed, which is what is matched here.
    EXPECT_THAT(TextOf(Await(offline->LoadAssetAsync<TextAsset>("sign"))), HasSubstr("missing or damaged"));
    EXPECT_THAT(host.TakeRequests(), IsEmpty());

    PackageParameters parameters = host.HostMode();
    parameters.Root = shipped.Path();
    const auto hosted = Open("Game", parameters);
    // The damaged file is not counted, as the damage comes to light only when the file is loaded.
    // The load below then gets a sound copy from the host.
    EXPECT_EQ(hosted->CreateResourceDownloader({})->TotalDownloadCount(), 0);
    EXPECT_EQ(TextOf(hosted->LoadAssetSync<TextAsset>("sign")), "Welcome");
}

TEST_F(Loads, InWebModeComeFromTheAppsOwnHost) {
    create_directories(host.Options.Web / "streaming");
    // Moved rather than copied, so nothing but the web folder can supply the file.
    std::filesystem::rename(host.Options.Packages, host.Options.Web / "streaming/packages");
    Settings::Overlay(host.Settings());
    EXPECT_EQ(TextOf(Open("Game", {.Mode = PlayMode::Web})->LoadAssetSync<TextAsset>("hello")), "Hello");
}

TEST_F(Loads, ThroughASpawnerReuseRestoredCopies) {
    AssetManager::OpenFolder("Game", host.ContentFolder() / "Game");
    GameObjectPool::Initialize();
    Spawner& spawner = GameObjectPool::CreateSpawner("Game");
    EXPECT_EQ(&spawner, &GameObjectPool::CreateSpawner("Game"));

    const auto first = Await(spawner.SpawnAsync("boss"));
    // The first copy is still in use, so a second one has to be made.
    const auto second = spawner.Spawn("boss");
    EXPECT_NE(first, second);
    first->GetTransform().SetLocalPosition({1, 2, 3});
    spawner.Restore(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(first->IsKeptAcrossScenes());
    // A copy that is already back must not be restored twice, or two callers could later receive
    // the same object.
    EXPECT_THROW(spawner.Restore(first), ArgumentError);

    spawner.Restore(second);
    // Leaves a destroyed copy among the restored ones, which the next spawn has to pass over.
    Destroy(second);
    const auto parent = SceneObject::Create("parent");
    // The full path finds the copy that was spawned as "boss", so copies belong to the asset and
    // not to the spelling of its location.
    EXPECT_EQ(spawner.Spawn("Extra/boss.json", parent->GetTransform()), first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->ParentObject(), parent.Get());
    // The position set above is gone: a reused copy starts afresh under its new parent.
    EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3(0));
}

}  // namespace
