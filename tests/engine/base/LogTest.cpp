/*
 * Checks how counted log lines are held back when they repeat from frame to frame. The tests step
 * frames of a fixed length, write lines and compare what the capture holds.
 */
#include "engine/base/Log.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;

namespace {

/// Four frames a second, a time that adds up without rounding.
constexpr double Quarter = 0.25;

TEST(Log, WritesAFaultOfEveryFrameOnceASecondWithHowOftenItCameMeanwhile) {
    const LogCapture log;
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1, Quarter);
        // Frame 0 writes this line, frames 1 to 3 are held back, and frames 4 and 8 write it with
        // the 3 they held. That makes 3 lines per level, 6 in all, and leaves frame 9 untold.
        Log::WriteCounted(LogLevel::Error, "The fault");
        Log::WriteCounted(LogLevel::Warning, "The fault");  // Another level: a line of its own.
        Log::WriteCounted(LogLevel::Error, fmt::format("Fault {}", frame));
        Log::WriteCounted(LogLevel::Info, "Every frame");
        Log::Error("Written by the engine");
    }
    EXPECT_THAT(log.Errors(), testing::Contains(testing::StartsWith("Fault ")).Times(10));
    EXPECT_EQ(log.Count("Every frame"), 10);
    EXPECT_EQ(log.Count("Written by the engine"), 10);
    const std::vector<std::string> everySecond{"The fault", "The fault (3 more times before this one)",
                                               "The fault (3 more times before this one)"};
    EXPECT_THAT(log.Errors(), testing::IsSupersetOf(everySecond));
    EXPECT_EQ(log.Count("The fault"), 6);

    // The last frame's fault is told once its second is over, before the next line of any kind.
    StepFrames(4, Quarter);
    Log::Info("Later");
    const auto lines = log.Lines();
    EXPECT_THAT(std::vector(lines.end() - 3, lines.end()),
                testing::UnorderedElementsAre("The fault (1 more time)", "The fault (1 more time)", "Later"));
    EXPECT_EQ(lines.back(), "Later");
}

TEST(Log, WritesTheSameLineAgainWithinOneFrameAndAfterAFrameWithoutIt) {
    const LogCapture log;
    StepFrames(1, Quarter);
    for (int i = 0; i < 3; ++i) {
        Log::WriteCounted(LogLevel::Error, "Again");
    }
    StepFrames(1, Quarter);
    Log::WriteCounted(LogLevel::Error, "Again");
    EXPECT_EQ(log.Count("Again"), 3);

    // Only 0.75 seconds have passed since the line was first written, so it is the frame without
    // it, not the end of a second, that lets it be written afresh.
    StepFrames(2, Quarter);
    Log::WriteCounted(LogLevel::Error, "Again");
    EXPECT_THAT(log.Errors(), testing::ElementsAre("Again", "Again", "Again", "Again (1 more time)", "Again"));
}

}  // namespace
