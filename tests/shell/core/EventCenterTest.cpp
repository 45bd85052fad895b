#include "shell/core/EventCenter.h"

#include <gmock/gmock.h>

#include "shell/core/Global.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace testing;

class Bus : public Test {
protected:
    EventCenter::Handler Noting(std::string name) {
        return [this, name](const Engine::Values& args) {
            heard.push_back(name + (args.empty() ? "" : args[0].ToString()));
        };
    }

    static void Fail(const Engine::Values&) { throw ArgumentError("no bait"); }

    std::vector<std::string> heard;
};

TEST_F(Bus, MovesAHandlerThatListensAgainToTheEnd) {
    const auto a = Noting("a"), b = Noting("b"), c = Noting("c");
    for (const auto& handler : {a, b, c, a}) {
        EventCenter::Listen("evt", handler);
    }
    EventCenter::Ignore("evt", c);
    EventCenter::Trigger("evt", {7});
    EXPECT_THAT(heard, ElementsAre("b7", "a7"));
}

TEST_F(Bus, StillCallsAHandlerThatIsMovedToTheEndDuringTheEvent) {
    const auto b = Noting("b"), c = Noting("c");
    const EventCenter::Handler a = [&](const Engine::Values&) {
        heard.emplace_back("a");
        EventCenter::Listen("evt", b);
    };
    for (const auto& handler : {a, b, c}) {
        EventCenter::Listen("evt", handler);
    }
    EventCenter::Trigger("evt");
    EXPECT_THAT(heard, ElementsAre("a", "b", "c"));
    heard.clear();
    EventCenter::Trigger("evt");
    EXPECT_THAT(heard, ElementsAre("a", "c", "b"));
}

TEST_F(Bus, DispatchesWhatAnyThreadPostsInTheSecondStepFromThen) {
    const Support::LogCapture log;
    EventCenter::Listen("bad", &Fail);
    EventCenter::Listen("evt", Noting(""));
    std::thread([] {
        EventCenter::Post("evt", {1});
        EventCenter::Post("bad");
        EventCenter::Post("evt", {2});
    }).join();

    EventCenter::inst().Update();
    EXPECT_THAT(heard, IsEmpty());
    EventCenter::inst().Update();
    EventCenter::inst().Update();
    EXPECT_THAT(heard, ElementsAre("1", "2"));
    EXPECT_EQ(log.Count("EventCenter exception: no bait"), 1);
}

TEST_F(Bus, EndsAnEventAtAnExceptionAndReportsOrThrowsIt) {
    const Support::LogCapture log;
    EventCenter::Listen("evt", &Fail);
    EventCenter::Listen("evt", Noting("later"));

    Global::enableHandleEventException = true;
    EventCenter::Trigger("evt");
    EXPECT_EQ(log.Count("no bait"), 1);
    EXPECT_EQ(log.Count("evt: no bait"), 1) << "reported with the event's name as its tag";

    Global::enableHandleEventException = false;
    EXPECT_THROW(EventCenter::Trigger("evt"), ArgumentError);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Bus, KeepsTheHandlersThatAnEventBeganWith) {
    const auto a = Noting("a"), b = Noting("b"), c = Noting("c");
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> during, after;
    } cases[] = {
        {"ignore a later handler", [&] { EventCenter::Ignore("evt", c); }, {"x", "b", "c"}, {"x", "b"}},
        {"ignore an earlier handler", [&] { EventCenter::Ignore("evt", b); }, {"b", "x", "c"}, {"x", "c"}},
        {"listen anew", [&] { EventCenter::Listen("evt", a); }, {"b", "x", "c"}, {"b", "x", "c", "a"}},
        {"clear all", [&] { EventCenter::inst().ClearAll(); }, {"b", "x", "c"}, {}},
    };
    for (const auto& [change, make, during, after] : cases) {
        EventCenter::inst().ClearAll();
        bool changed = false;
        const EventCenter::Handler x = [&, make](const Engine::Values&) {
            heard.emplace_back("x");
            if (!std::exchange(changed, true)) make();
        };
        const bool earlier = std::string_view(change) != "ignore a later handler";
        for (const auto& handler : earlier ? std::vector{b, x, c} : std::vector{x, b, c}) {
            EventCenter::Listen("evt", handler);
        }
        heard.clear();
        EventCenter::Trigger("evt");
        EXPECT_EQ(heard, during) << change;
        heard.clear();
        EventCenter::Trigger("evt");
        EXPECT_EQ(heard, after) << change;
    }
}

TEST_F(Bus, AHandlerThatStepsTheBusDispatchesNothingPostedDuringTheStep) {
    EventCenter::Listen("first", [&](const Engine::Values&) {
        heard.emplace_back("first");
        EventCenter::Post("posted");
        EventCenter::inst().Update();
    });
    EventCenter::Listen("second", Noting("second"));
    EventCenter::Listen("posted", Noting("posted"));
    EventCenter::Post("first");
    EventCenter::Post("second");
    EventCenter::inst().Update();

    EventCenter::inst().Update();
    EXPECT_THAT(heard, ElementsAre("first", "second")) << "each once, and nothing that the step posted";
    EventCenter::inst().Update();
    EXPECT_THAT(heard, ElementsAre("first", "second", "posted"));
}

TEST_F(Bus, LogsAnExceptionWithoutATextAsUnknownAndGoesOn) {
    const Support::LogCapture log;
    EventCenter::Listen("odd", [](const Engine::Values&) { throw 42; });
    EventCenter::Listen("evt", Noting(""));
    EventCenter::Post("odd");
    EventCenter::Post("evt", {1});
    EventCenter::inst().Update();
    EventCenter::inst().Update();
    EXPECT_THAT(heard, ElementsAre("1"));
    EXPECT_EQ(log.Count("EventCenter exception: unknown exception (int)"), 1);

    Global::enableHandleEventException = true;
    EventCenter::Trigger("odd");
    EXPECT_EQ(log.Count("odd: unknown exception (int)"), 1) << "reported to the crash agent";
}
