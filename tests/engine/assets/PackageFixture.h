/*
 * Publishes two packages, Game and Raw, on a content host before a test starts, and gives the test
 * short ways to drive them. Await steps frames until a task or handle is done, and the other
 * helpers build on it, so asynchronous calls read as plain ones. Opening a package has a fixed
 * order: initialize, ask for the version, then load the manifest of that version.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/assets/AssetManager.h"
#include "hosting/ContentHost.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

/// A published package of bundles, "Game", and one of raw files, "Raw".
class PackageFixture : public testing::Test {
protected:
    PackageFixture() {
        host.Write("packages.json", R"({"packages": [
            {"name": "Game", "groups": [{"folder": "Base", "tags": ["base"]}, {"folder": "Lobby", "tags": ["lobby"]}]},
            {"name": "Raw", "raw": true, "groups": [{"folder": "Base", "tags": ["base"]}]}]})");
        host.Write("Game/Base/hello.txt", "Hello");
        host.Write("Game/Base/big.bytes", big);
        host.Write("Game/Lobby/sign.txt", "Welcome");
        // No group lists Extra or Parts, so these two files carry no tag; boss.json names fin.json
        // as the template of its child.
        host.Write("Game/Extra/boss.json", R"({"name": "boss", "children": [{"template": "Parts/fin.json"}]})");
        host.Write("Game/Parts/fin.json", R"({"name": "fin"})");
        host.Write("Raw/Base/intro.mp4", big);
        host.Write("Raw/Extra/outro.mp4", "The end");
        host.Publish("1");
    }

    template <class T>
    static T Await(Engine::Task<T> task) {
        // ASSERT_TRUE would not compile here, as it returns without a value. If StepUntil gives
        // up, the code still goes on to Result().
        EXPECT_TRUE(Support::StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    static Engine::AssetHandle Await(Engine::AssetHandle handle) {
        EXPECT_TRUE(Support::StepUntil([&] { return handle.IsDone(); }));
        return handle;
    }

    /// A package that is not the manager's, so that a test can make another, as the next run of the app would.
    static std::shared_ptr<Engine::ResourcePackage> Initialized(const std::string& name,
                                                                Engine::PackageParameters parameters) {
        auto package = std::make_shared<Engine::ResourcePackage>(name);
        EXPECT_EQ(Await(package->InitializeAsync(std::move(parameters))).Error, "");
        return package;
    }

    /// The same, at its current version.
    static std::shared_ptr<Engine::ResourcePackage> Open(const std::string& name,
                                                         Engine::PackageParameters parameters) {
        const auto package = Initialized(name, std::move(parameters));
        const Engine::VersionResult version = Await(package->RequestPackageVersionAsync());
        EXPECT_EQ(version.Error, "");
        EXPECT_EQ(Await(package->UpdatePackageManifestAsync(version.PackageVersion)).Error, "");
        return package;
    }

    std::shared_ptr<Engine::ResourcePackage> Open(const std::string& name) { return Open(name, host.HostMode()); }

    static Engine::OperationResult Download(const std::shared_ptr<Engine::Downloader>& downloader) {
        return Await(downloader->BeginDownload());
    }

    static std::string TextOf(const Engine::AssetHandle& handle) {
        // A failed load gives its error as the text, so a comparison that fails shows the reason.
        return handle.Succeeded() ? std::string(handle.AssetObject<Engine::TextAsset>()->Text()) : handle.LastError();
    }

    static Engine::Path Cache(const std::string& package, const char* folder = "files") {
        return Engine::Paths::Data() / "packages" / package / folder;
    }

    Engine::Path Cached(const std::string& package, const std::string& asset) const {
        // The cached file bears the hosted file's name without its extension: x.txt is kept as x.
        return Cache(package) / Engine::Path(host.FileOf(package, asset)).stem();
    }

    // Members are made in this order, before the constructor's body uses them, and the host is
    // destroyed first, while log still exists.
    const std::string big = Support::Noise(300'000);
    Support::LogCapture log;
    Support::ContentHost host;
};
