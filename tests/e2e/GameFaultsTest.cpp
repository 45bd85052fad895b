// The boot road in this process, with the clock stepped by hand, up to a game that fails in its frames.

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/boot_road/RoadFixture.h"
#include "shell/core/EventCenter.h"
#include "support/Pixels.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

class GameFaults : public RoadFixture {
protected:
    void TearDown() override {
        unsetenv(ProbeFrameFails);
        unsetenv(ProbeStartFails);
    }
};

TEST_F(GameFaults, AStartThatFailsInASceneOfItsOwnIsStoppedAndItsBoxShownOnTop) {
    // The game's canvas has another name, comes before the boot scene's in order, and covers the screen in red.
    host.Write("FishPackage/Assets/probe_room.json", R"({"objects": [{
        "name": "UIRoot", "layer": "UI", "rect": {},
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 100}],
        "children": [{"name": "Fire", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Image", "color": "#FF0000"}, {"type": "Button"}, {"type": "DozaRovi.Ticker"}]}]
    }]})");
    host.Publish("2");
    OpenDisplay({640, 360});
    setenv(ProbeStartFails, "canvas", 1);
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("The game cannot start: DozaRovi.Main.Start failed: The probe fails in Start"));
    EXPECT_EQ(log.Count("Probe 1: Tick"), 1) << "the game's routine ran up to its first wait";

    const auto picture = DrawFrame();
    StepFrames(5);
    EventCenter::Trigger("probe");
    EXPECT_EQ(log.Count("Probe 1: Tick"), 1);
    EXPECT_EQ(log.Count("Probe 1: Heard"), 0);
    EXPECT_FALSE(Scene::Find("UIRoot"));

    const auto box = Scene::Find("Frame");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetTransform().Find("Info")->GetComponent<Text>()->GetText(), "游戏启动失败，请稍后重新打开游戏。");
    const auto top = Canvas::Raycast({320, 180});
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->GetTransform().IsChildOf(box->GetTransform())) << top->Owner().Name();
    const Rect screen{0, 0, 640, 360};
    EXPECT_EQ(CountPixelsUnlike(*picture, Color(1, 0, 0), screen), 640 * 360) << "none of the game's red is left";
}

TEST_F(GameFaults, AStartThatFailsOnTheBootScenesObjectsLeavesNoneOfItsOwnThere) {
    setenv(ProbeStartFails, "boot", 1);
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("The game cannot start: DozaRovi.Main.Start failed: The probe fails in Start"));
    EXPECT_EQ(log.Count("Probe 1: Tick"), 1) << "the game's routine ran up to its first wait";

    StepFrames(5);
    EXPECT_EQ(log.Count("Probe 1: Tick"), 1);
    const auto canvas = Scene::Find("Canvas");
    ASSERT_TRUE(canvas) << "the boot scene's own objects stay";
    EXPECT_FALSE(canvas->GetTransform().Find("Fire"));
    const auto box = Scene::Find("Frame");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->GetTransform().IsChildOf(canvas->GetTransform())) << "the box is on the boot scene's canvas";
}

TEST_F(GameFaults, AFrameMethodThatThrowsEveryFrameIsLoggedOnceASecondAndStopsNoOtherStep) {
    OpenBootSceneAgain();
    ASSERT_TRUE(RunUntilLogged("Probe 1: Start"));
    int heard = 0;
    EventCenter::Listen("posted", [&](const Engine::Values&) { ++heard; });

    // Four frames a second, a time that adds up without rounding: a line that comes every frame is written in the
    // first frame of each second, the later ones with the number of frames in between.
    constexpr double Quarter = 0.25;
    for (const char* method : {"Update", "LateUpdate", ""}) {
        setenv(ProbeFrameFails, method, 1);
        heard = 0;
        const int before = log.Count("The probe fails");
        for (int frame = 0; frame < 12; ++frame) {
            EventCenter::Post("posted");
            StepFrames(1, Quarter);
        }
        StepFrames(1, Quarter);  // The bus hands on in the next frame what was posted in this one.

        EXPECT_EQ(heard, 12) << method;
        const std::string failure = fmt::format("DozaRovi.Main.{} failed: The probe fails in {}", method, method);
        const std::vector<std::string> lines{failure, failure + " (3 more times before this one)",
                                             failure + " (3 more times before this one)",
                                             failure + " (3 more times before this one)"};
        std::vector<std::string> named;
        for (const std::string& line : log.Lines()) {
            if (line.find("The probe fails") != line.npos) named.push_back(line);
        }
        named.erase(named.begin(), named.begin() + before);
        if (*method) {
            EXPECT_THAT(named, ElementsAreArray(lines)) << method;
        } else {
            EXPECT_THAT(named, IsEmpty());
        }
    }
}

}  // namespace
