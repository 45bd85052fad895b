/*
 * Runs the sample game in the real app by short scripts and judges it from outside, by its exit
 * status, its log and its screenshots. The Sample fixture publishes the content on a host of its
 * own and can add a game server; its tests go through the boot road, while SampleScene opens
 * single scenes directly. The CommandLine tests need no host and fix the exit codes: 2 for
 * something the app cannot use or the machine lacks, 1 for a step that fails.
 */
#include <gmock/gmock.h>

#include "GameServer.h"
#include "e2e/App.h"
#include "engine/gfx/Texture.h"
#include "hosting/ContentHost.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

class Sample : public Test {
protected:
    Sample() { PublishSample(host); }

    // Call this before Play: the port is known only once the server exists, and the app needs the
    // key's modulus that belongs to this very server.
    void UseGameServer() {
        host.Options.GamePort = game.emplace().Port();
        app.Settings["packets"]["rsaModulus"] = game->RsaModulus();
    }

    std::shared_ptr<Texture2D> Picture(const std::string& name) const {
        return Texture2D::FromPng(Files::ReadBytes(app.Folder() / name));
    }

    // Members are destroyed in reverse order, so the app goes first, while the host and the server
    // it talks to still exist.
    std::optional<GameServer> game;
    ContentHost host;
    App app{host};
};

/// How many colours a coarse grid over the picture meets. A screen on which nothing was drawn has one.
size_t CountColours(const Texture2D& picture) {
    std::set<std::string> colours;
    // Every 16th pixel each way is enough: a picture of 1280 by 720 is read at 80 x 45 = 3600
    // points.
    for (int y = 0; y < picture.Height(); y += 16) {
        for (int x = 0; x < picture.Width(); x += 16) {
            colours.insert(picture.GetPixel(x, y).ToString());
        }
    }
    return colours.size();
}

TEST_F(Sample, TourEndsWithACaughtFish) {
    UseGameServer();
    ASSERT_EQ(app.Play(Files::ReadText(SampleFile("tour.script"))), 0);
    EXPECT_THAT(app.Errors(), IsEmpty());
    EXPECT_THAT(app.Lines("Sample game caught fish"), Not(IsEmpty()));
    for (const char* name : {"1-privacy.png", "2-download.png", "3-room.png", "4-fire.png", "5-catch.png"}) {
        EXPECT_GT(CountColours(*Picture(name)), 100) << name;
    }
}

TEST_F(Sample, SaysOnceThatItHasNoServerAndLetsTheFishSwimOn) {
    host.Refuse("game_server");
    ASSERT_EQ(app.Play("click agree_btn\nuntil has no server\nclick 640 200\nshot a.png\nwait 10\nshot b.png"), 0);
    EXPECT_THAT(app.Errors(), IsEmpty());
    EXPECT_THAT(app.Lines("has no server"), SizeIs(1));
    // The two shots are taken 10 apart with no input in between, so a difference means that the
    // scene still moves without a server.
    EXPECT_FALSE(std::ranges::equal(Picture("a.png")->Pixels(), Picture("b.png")->Pixels()));
}

TEST_F(Sample, QuitsCleanlyAtAnyPoint) {
    UseGameServer();
    // One app runs the scripts in this order, and only the second clicks agree_btn, so keep it
    // ahead of those that wait for later steps.
    for (const char* script :
         {"", "click agree_btn", "until FsmUpdateManifest", "until Boot Downloading", "until FsmStartGame",
          "until Sample game started", "until joined its server\nclick 640 200\nwait 2"}) {
        EXPECT_EQ(app.Play(script), 0) << script;
        EXPECT_THAT(app.Errors(), IsEmpty()) << script;
    }
}

class SampleScene : public Sample, public WithParamInterface<std::string> {};

TEST_P(SampleScene, DrawsAndLogsNoError) {
    app.Settings["content"]["folder"] = SampleContent().string();
    ASSERT_EQ(app.Play("wait 40\nshot scene.png", {"--scene", SampleFile("scenes/" + GetParam() + ".json")}), 0);
    EXPECT_THAT(app.Errors(), IsEmpty());
    EXPECT_GT(CountColours(*Picture("scene.png")), 20);
}

// The set sorts the names, since a directory is listed in no fixed order. A new .json file in the
// folder becomes a test without a change here.
std::set<std::string> SceneNames() {
    std::set<std::string> names;
    for (const Path& file : std::filesystem::directory_iterator(SampleFile("scenes"))) {
        if (file.extension() == ".json") names.insert(file.stem());
    }
    return names;
}

// The file's name becomes the test's name, as in Every/SampleScene.DrawsAndLogsNoError/flow_graph,
// so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Every, SampleScene, ValuesIn(SceneNames()), [](const auto& scene) { return scene.param; });

TEST(CommandLine, EndsWithTwoAndOneLineOnWhatItCannotUse) {
    const TempFolder folder;
    const struct {
        std::vector<std::string> options;
        std::string script, complaint;
    } cases[] = {
        {{"--fullscreen"}, "", "--fullscreen"},
        {{"--scene", "/nowhere/room.json"}, "", "room.json"},
        {{"--scene", folder.Write("odd.json", R"({"objects": [{"components": [{"type": "Kraken"}]}]})")}, "", "Kraken"},
        {{}, "wait 1\ndance", "line 2"},
        {{}, "key Banana", "Banana"},
    };
    App app;
    for (const auto& [options, script, complaint] : cases) {
        EXPECT_EQ(app.Play(script, options), 2) << complaint;
        // ElementsAre with one matcher also demands that there is no second line of complaint.
        EXPECT_THAT(app.Lines("tideshell: "), ElementsAre(HasSubstr(complaint)));
    }

    // The setting stays in the app, so this case comes after the loop, whose complaints it would
    // change.
    app.Settings["platform"] = "toaster";
    EXPECT_EQ(app.Play(""), 2);
    EXPECT_THAT(app.Lines("tideshell: "), ElementsAre(HasSubstr("platform")));
}

TEST(CommandLine, SaysWhatTheMachineLacks) {
    const TempFolder folder;
    const struct {
        std::string variable, value, complaint;
    } cases[] = {
        {"FONTCONFIG_FILE", folder.Write("fonts.conf", "<fontconfig><cachedir>.</cachedir></fontconfig>"), "no font"},
        {"MESA_GLES_VERSION_OVERRIDE", "2.0", "OpenGL ES 3"},
    };
    // Mesa's software renderer makes the version override below work alike on machines with and
    // without a graphics card.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    App app;
    for (const auto& [variable, value, complaint] : cases) {
        // The font variable is still set in the second round, where the complaint about OpenGL
        // must nevertheless be the only line.
        setenv(variable.c_str(), value.c_str(), 1);
        EXPECT_EQ(app.Play(""), 2) << complaint;
        EXPECT_THAT(app.Lines("tideshell: "), ElementsAre(HasSubstr(complaint)));
    }
}

TEST(CommandLine, EndsWithOneWhenAStepFails) {
    App app;
    // /dev/null is not a folder, so no file can be made under it and the step fails while the
    // script itself is valid.
    EXPECT_EQ(app.Play("shot /dev/null/out.png", {"--scene", SampleFile("scenes/outline.json")}), 1);
    EXPECT_THAT(app.Errors(), ElementsAre(HasSubstr("line 1")));
}

}  // namespace
