/*
 * Follows the monitor bridge through a start that works and one that fails, judging by the
 * captured log and the single event that reports the result. The result comes when frames are
 * stepped, so calls made before that count as early.
 */
#include "shell/sdk/EventLog.h"
#include "shell/sdk/PmonBridge.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace testing;

namespace {

TEST(PmonBridge, ForwardsOnlyOnceTheMonitorHasStarted) {
    const Support::LogCapture log;
    EventLog events{"EVT_PMON_INIT_RESULT"};
    PmonBridge::EnableCrashReport();
    PmonBridge::InitPmon("https://monitor.example.com", "app", "1.0", "official");
    // Comes before the result, so no `[Monitor]` line appears for it. The early scene change is
    // logged by the bridge but not forwarded either.
    PmonBridge::SetUser("early");
    PmonBridge::ChangeScene("boot");
    Support::StepFrames();
    EXPECT_THAT(events.Take(), ElementsAre("EVT_PMON_INIT_RESULT 1"));

    PmonBridge::EnableCrashReport();
    // A repeated start leaves no line in the log and raises no second event.
    PmonBridge::InitPmon("https://other.example.com", "app", "1.0", "official", true);
    PmonBridge::ChangeScene("hall");
    PmonBridge::AddCustomEvent("a", "b", "k1", "v1", "k2", "v2");
    // More than 32 bits can hold as a signed number, so it must pass through unshortened.
    PmonBridge::SetNetworkLatency(4'000'000'000);
    PmonBridge::APISetScreenShotRatio(0.5f, true);
    EXPECT_THAT(log.Lines(),
                ElementsAre("Pmon crash report", "开始初始化Pmon",
                            EndsWith("version 1.0, channel official, debug False, crash reports True"),
                            "Pmon change scene : boot", "初始化Pmon成功！", "Pmon change scene : hall",
                            "Pmon change scene : hall", "[Monitor] ChangeScene(hall)",
                            "[Monitor] AddCustomEvent(a, b, k1, v1, k2, v2)", "[Monitor] SetNetworkLatency(4000000000)",
                            "[Monitor] SetScreenShotRatio(0.5, True)"));
}

TEST(PmonBridge, StaysOffAfterAFailedStart) {
    const Support::LogCapture log;
    EventLog events{"EVT_PMON_INIT_RESULT"};
    // The second round brings an app id, but the failed start is final: there is still one event
    // and one error, and the user is dropped in both rounds.
    for (const char* appId : {"", "app"}) {
        PmonBridge::InitPmon("https://monitor.example.com", appId, "1.0", "official");
        Support::StepFrames();
        PmonBridge::SetUser("late");
    }
    EXPECT_THAT(events.Take(), ElementsAre("EVT_PMON_INIT_RESULT 0"));
    EXPECT_THAT(log.Errors(), ElementsAre("初始化Pmon失败！StateCode : 3"));
    EXPECT_EQ(log.Count("late"), 0);
}

}  // namespace
