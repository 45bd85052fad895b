// The boot road in this process, with the clock stepped by hand, up to a game that fails in its frames.

#include "shell/boot_road/RoadFixture.h"
#include "shell/core/EventCenter.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

class GameFaults : public RoadFixture {
protected:
    void TearDown() override { unsetenv(ProbeFrameFails); }
};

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
