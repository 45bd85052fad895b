/*
 * Sets up a host with two packages and the settings that lead to it, then lets a test drive the
 * boot scene by waiting, pressing and reading the log. The constructor does all this before any
 * scene exists, so a test can still change replies, settings or preferences before it opens one.
 * Analytics take the other direction: the host passes each body to a callback, which stores it for
 * `Reported` to search.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/SubstituteSdk.h"
#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "hosting/ContentHost.h"
#include "modules/ProbeGame.h"
#include "support/LogCapture.h"
#include "support/Pointer.h"
#include "support/Scenes.h"

/// The boot scene, frame by frame, with the substitute SDK and a host that offers the probe game.
class RoadFixture : public testing::Test {
protected:
    RoadFixture() {
        host.Options.OnAnalytics = [this](const std::string& body) {
            // Takes what lies between the first opening and the last closing brace: in
            // `x={"a":{}}y` these are at 2 and 9, which leaves the 8 characters of `{"a":{}}`.
            const size_t start = body.find('{');
            const std::scoped_lock lock(_mutex);
            _reports.push_back(Engine::ParseJson(body.substr(start, body.rfind('}') - start + 1)));
        };
        host.Write("packages.json", R"({"packages": [
            {"name": "FishPackage", "scramble": true, "groups": [{"folder": "Assets", "tags": ["base"]},
                {"folder": "Lobby", "tags": ["lobby_base"]}, {"folder": "Fish", "tags": ["fish_base"]}]},
            {"name": "RawPackage", "raw": true, "groups": [{"folder": "Base", "tags": ["base"]},
                {"folder": "Lobby", "tags": ["lobby_base"]}]}]})");
        host.Write("FishPackage/Assets/GameRes/Game/game_data.bytes", Support::ProbeGame(1));
        // The content of each file is its own path, so a test can tell which one it got. `Later`
        // is in none of the groups above, so its file has no tag.
        for (const char* path :
             {"FishPackage/Lobby/hall.txt", "FishPackage/Fish/shark.txt", "FishPackage/Later/boss.txt",
              "RawPackage/Base/intro.mp4", "RawPackage/Lobby/trailer.mp4"}) {
            host.Write(path, path);
        }
        // Publishing follows the writing so that the version includes all the files, and the
        // settings must lead to the host before a scene is loaded.
        host.Publish("1");
        Engine::Settings::Overlay(host.Settings());
        SubstituteSdk::Install(true);
    }

    static void OpenBootScene() {
        Engine::Scene::Load(*Engine::Resources::Source().Load<Engine::Template>("boot/scene.json"));
    }

    /// As a user who has agreed before.
    static void OpenBootSceneAgain() {
        Engine::Preferences::SetString("privacy_version", "1");
        OpenBootScene();
    }

    static void SetSdk(const char* name, Engine::Json value) {
        Engine::Settings::Overlay({{"substituteSdk", {{name, std::move(value)}}}});
    }

    // Counts from the start of the test. To wait for a line that was logged before, pass the
    // earlier count plus one.
    [[nodiscard]] bool RunUntilLogged(std::string_view text, int times = 1) const {
        return Support::StepUntil([&] { return log.Count(text) >= times; });
    }

    [[nodiscard]] static bool RunUntilShown(std::string_view path) {
        return Support::StepUntil([&] { return static_cast<bool>(Engine::Scene::Find(path)); });
    }

    static void Press(std::string_view path) {
        // A failed assertion leaves only this function, so the test itself goes on.
        ASSERT_TRUE(RunUntilShown(path)) << path;
        Support::StepFrames();
        Support::Click(*Engine::Scene::Find(path));
    }

    /// Answers every request whose path contains `text` with `body`.
    void Answer(std::string text, std::string body) {
        // Captures copies, as the handler is called long after this function has returned. False
        // leaves the request to the host.
        host.Intercept([=](const httplib::Request& request, httplib::Response& response) {
            if (request.path.find(text) == std::string::npos) return false;
            response.set_content(body, "text/plain");
            response.set_header("Connection", "close");
            return true;
        });
    }

    /// The properties of the analytics events of that name, once there are `count`.
    std::vector<Engine::Json> Reported(const std::string& event, size_t count = 1) {
        std::vector<Engine::Json> found;
        EXPECT_TRUE(Support::StepUntil([&] {
            const std::scoped_lock lock(_mutex);
            // The search starts afresh on each try, or reports found before would be counted
            // again.
            found.clear();
            for (const Engine::Json& report : _reports) {
                if (report["event"] == "EVTC_" + event) found.push_back(report["properties"]);
            }
            return found.size() >= count;
        })) << event;
        // May hold more than `count`, or fewer if the wait has failed.
        return found;
    }

private:
    // Guards `_reports`, which the host's callback fills while the test reads it.
    std::mutex _mutex;
    std::vector<Engine::Json> _reports;

protected:
    Support::LogCapture log;
    // Declared last and so destroyed first, while the reports and the mutex that its callback uses
    // still exist.
    Support::ContentHost host;
};
