/*
 * Starts the app with a game that fails in a chosen way and checks how the app's process ends and
 * what it has logged by then. A test may name a fault in an environment variable before it starts
 * the app, waits where needed until the game has logged its start, sends a signal if the case asks
 * for one, and takes the exit status from Wait. That status is 128 plus the signal's number when a
 * signal ended the app, and 0 when it quit in order.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "e2e/App.h"
#include "hosting/ContentHost.h"
#include "modules/FaultyGame.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

/// The sanitized build checks for a write through null, which it reports its own way before any signal comes.
constexpr bool Sanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

/// The app on the boot road with the faulty game, which has started once without a fault: the terms are agreed to
/// and the game is downloaded.
class FaultyGame : public Test {
protected:
    void SetUp() override {
        PublishSample(host);
        host.Write("FishPackage/Assets/GameRes/Game/game_data.bytes", Support::FaultyGame());
        host.Publish("2");
        ASSERT_EQ(app.Play("click agree_btn\nuntil Faulty game starts"), 0);
    }
    // The variable lives in the test's own process, so without this a later test would pass the
    // fault on to its apps, the faultless first run in SetUp among them.
    void TearDown() override { unsetenv(FaultyGameFault); }

    ContentHost host;
    App app{host};
};

TEST_F(FaultyGame, EndsTheAppByItsSignalWithATraceOrAfterAStopThatItIgnores) {
    const struct {
        const char* fault;
        int sent;    ///< What the test sends once the game starts, if anything.
        int signal;  ///< By which the app ends.
        // Each matcher has to fit some line of the log; the order of the lines is not checked.
        std::vector<Matcher<std::string>> log;
    } cases[] = {
        {"null",
         0,
         SIGSEGV,
         {HasSubstr("error: [CrashAgent] fatal signal SIGSEGV (invalid memory access at 0x0), backtrace:"),
          AllOf(StartsWith("/proc/self/fd/"), HasSubstr("(_ZN8DozaRovi4Main16WriteThroughNullEv+")),
          MatchesRegex("  /proc/self/fd/[0-9]+ is the game module")}},
        {"overflow",
         0,
         SIGSEGV,
         {HasSubstr("error: [CrashAgent] fatal signal SIGSEGV (invalid memory access at 0x"),
          AllOf(StartsWith("/proc/self/fd/"), HasSubstr("(_ZN8DozaRovi4Main16OverflowTheStackEi+"))}},
        {"initialiser",
         0,
         SIGABRT,
         {HasSubstr("The faulty game's initialiser throws"),
          HasSubstr("error: [CrashAgent] fatal signal SIGABRT (aborted), backtrace:"), StartsWith("/proc/self/fd/")}},
        {"",
         SIGSEGV,
         SIGSEGV,
         {HasSubstr("error: [CrashAgent] fatal signal SIGSEGV (invalid memory access), backtrace:")}},
        {"", SIGABRT, SIGABRT, {HasSubstr("error: [CrashAgent] fatal signal SIGABRT (aborted), backtrace:")}},
        {"hang", SIGTERM, SIGTERM, {"error: The app did not stop within 5 s of SIGTERM, so the signal ends it now"}},
    };

    for (const auto& [fault, sent, signal, log] : cases) {
        if (Sanitized && std::string_view(fault) == "null") {
            std::cout << "Skipped under the sanitizer, whose own report of the write ends the app with 1\n";
            continue;
        }
        setenv(FaultyGameFault, fault, 1);
        // This line never comes, so the script cannot finish and end the app in order before the
        // signal does.
        app.Start("until The game never logs this");
        if (sent != 0) {
            // A signal sent earlier could reach the app before the game has started, and so before
            // the case it is meant to test.
            ASSERT_TRUE(StepUntil([&] { return !app.Lines("Faulty game starts").empty(); }));
            app.Signal(sent);
        }
        // On Linux this makes 139 for SIGSEGV (11), 134 for SIGABRT (6) and 143 for SIGTERM (15).
        EXPECT_EQ(app.Wait(), 128 + signal) << fault << " " << sent;
        const std::vector<std::string> lines = app.Lines("");
        for (const auto& line : log) {
            EXPECT_THAT(lines, Contains(line)) << fault << " " << sent;
        }
    }
}

TEST_F(FaultyGame, EndsAnAppThatHangsAsItShutsDownOnASecondStop) {
    setenv(FaultyGameFault, "stuck", 1);
    app.Start("");
    ASSERT_TRUE(StepUntil([&] { return !app.Lines("Faulty game starts").empty(); }));
    app.Signal(SIGTERM);
    ASSERT_TRUE(StepUntil([&] { return !app.Lines("Application quit").empty(); }));  // The loop has taken it.
    // Sent before the first was taken, this one could merge with it, as pending standard signals
    // are not queued.
    app.Signal(SIGTERM);
    ASSERT_TRUE(StepUntil([&] { return !app.Lines("did not stop within 5 s of SIGTERM").empty(); }));
    EXPECT_EQ(app.Wait(), 128 + SIGTERM);
}

// With no fault set, the loop acts on the first signal itself, so the status is 0 and not 128 plus
// the signal.
TEST_F(FaultyGame, StillQuitsCleanlyOnAStopWhileTheLoopRuns) {
    for (const int signal : {SIGTERM, SIGINT}) {
        app.Start("");
        ASSERT_TRUE(StepUntil([&] { return !app.Lines("Faulty game starts").empty(); }));
        app.Signal(signal);
        EXPECT_EQ(app.Wait(), 0) << signal;
        EXPECT_THAT(app.Lines("did not stop"), IsEmpty());
    }
}

}  // namespace
