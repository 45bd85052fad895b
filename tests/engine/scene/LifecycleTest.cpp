/*
 * Checks when components get their callbacks and when routines go on, by stepping frames and
 * comparing a list of strings. One component adds a line for each callback and can run a function
 * in a chosen one, which lets a test throw or destroy objects in the middle of a frame. Endless
 * counting routines on a second component show by their step count when they were resumed or
 * stopped. Tests that depend on elapsed time pass the length of their frames.
 */
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/base/WorkerPool.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "support/Allocations.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

std::vector<std::string> calls;

/// Notes its callbacks, and does something in one of them.
class Witness final : public Component {
public:
    std::string When;
    std::function<void()> Then;

    void Hear(const std::string& text) { Note(text); }
    void Ring() { Note("ring"); }

private:
    void Awake() override { Note("awake"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "running"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& callback) {
        // Then runs before the line is added: if it throws, this callback is missing from the
        // list, and callbacks that it sets off come first. It may destroy the owner, whose name is
        // still read afterwards.
        if (callback == When) Then();
        calls.push_back(Owner().Name() + " " + callback);
    }
};

class Idler final : public Component {
    void Update() override { GetTransform().SetLocalPosition({Time::GameTime(), 0, 0}); }
};

// The first step runs inside StartRoutine, the later ones in frames. The counter is held by
// reference and must outlive the routine; eachStep sees the count as it was before its own step.
Routine Count(
    int& steps, std::function<void()> eachStep = [] {}) {
    for (;;) {
        eachStep();
        ++steps;
        co_await NextFrame();
    }
}

}  // namespace

ENGINE_REFLECT(Witness) {
    type.Base<Component>().Method("Hear", &Witness::Hear).Method("Ring", &Witness::Ring);
}

TEST(Component, GetsItsCallbacksInOrder) {
    const auto witness = Spawn<Witness>("a");
    // These 0.045 seconds hold two fixed steps; the 0.001 of the next frame add none.
    StepFrames(1, 0.045);
    Destroy(witness->Owner());
    // Destroy doesn't act at once: the component still gets the next frame's update and late
    // before it is disabled and destroyed.
    EXPECT_TRUE(witness);
    StepFrames(1, 0.001);

    EXPECT_THAT(calls, ElementsAre("a awake", "a running", "a enable", "a start", "a fixed", "a fixed", "a update",
                                   "a late", "a update", "a late", "a disable", "a destroy"));
    EXPECT_THROW(witness->Ring(), NullReferenceError);
}

TEST(Component, MayDestroyItselfAndOthersFromAnyCallback) {
    for (const char* callback : {"awake", "enable", "start", "fixed", "update", "late", "disable", "destroy"}) {
        SCOPED_TRACE(callback);
        const auto object = SceneObject::Create("self");
        // Inactive at first, so that awake can't come before When and Then are set.
        object->SetActive(false);
        const auto self = object->AddComponent<Witness>();
        const auto other = Spawn<Witness>("other");
        self->When = callback;
        self->Then = [object, victim = Engine::Ref<SceneObject>(other->Owner())] {
            DestroyImmediate(victim);
            DestroyImmediate(object);
        };

        calls.clear();
        object->SetActive(true);
        StepFrames(2);
        // The rounds for disable and destroy fire only here. In the others the object has already
        // been destroyed from its callback, so Destroy must also bear a reference to a dead
        // object.
        Destroy(object);
        StepFrames();

        EXPECT_FALSE(self || other);
        EXPECT_THAT(calls, AllOf(Contains("self destroy").Times(1), Contains("other destroy").Times(1)));
        EXPECT_THAT(std::vector(std::ranges::find(calls, "other destroy") + 1, calls.end()),
                    Each(Not(StartsWith("other"))));
    }
}

TEST(Frame, LogsAnExceptionAndGoesOn) {
    const LogCapture log;
    const auto faulty = Spawn<Witness>("faulty");
    faulty->When = "update";
    faulty->Then = [] { throw ArgumentError("out of fish"); };
    Spawn<Witness>("sound");
    StepFrames();

    EXPECT_EQ(log.Count("out of fish"), 1);
    EXPECT_THAT(calls, IsSupersetOf({"sound update", "faulty late"}));
}

TEST(Frame, AllocatesNothingWhenIdle) {
    int steps = 0;
    for (int i = 0; i < 10; ++i) {
        Spawn<Idler>()->StartRoutine(Count(steps));
    }
    // Gets the work of the first frames, such as the start callbacks, out of the way before the
    // count.
    StepFrames(3);
    EXPECT_EQ(CountAllocations([] { StepFrames(5); }), 0);
    // Shows that the counter does notice allocations, without which the zero above would prove
    // nothing.
    EXPECT_GT(CountAllocations([] { Spawn<Idler>(); }), 0);
}

TEST(Routine, OutlivesDisablingButNotItsObjectBeingSwitchedOff) {
    int steps = 0;
    const auto host = Spawn<Idler>();
    host->StartRoutine(Count(steps));
    EXPECT_EQ(steps, 1);

    host->SetEnabled(false);
    StepFrames();
    EXPECT_EQ(steps, 2);

    // Switching off and on again between two frames is enough to end the routine for good.
    host->Owner().SetActive(false);
    host->Owner().SetActive(true);
    StepFrames();
    EXPECT_EQ(steps, 2);
}

TEST(Routine, MayDestroyItsOwnComponentAndAnother) {
    int ownSteps = 0, otherSteps = 0;
    const auto own = Spawn<Idler>(), other = Spawn<Idler>();
    own->StartRoutine(Count(ownSteps, [&] {
        // The first call comes from StartRoutine, before the other routine exists. The second, a
        // frame later, destroys both owners, yet this step still runs on to its co_await, so
        // ownSteps reaches 2.
        if (ownSteps == 0) return;
        DestroyImmediate(other->Owner());
        DestroyImmediate(own->Owner());
    }));
    other->StartRoutine(Count(otherSteps));
    StepFrames(3);

    EXPECT_EQ(ownSteps, 2);
    EXPECT_EQ(otherSteps, 1);
}

TEST(Routine, GetsAWorkersResultOrExceptionOnTheMainThread) {
    std::vector<std::string> results;
    const auto mainThread = std::this_thread::get_id();
    // The coroutine reaches its captures through the lambda object, so run has to stay alive until
    // the routine has ended.
    const auto run = [&]() -> Routine {
        const auto isElsewhere = [=] { return std::this_thread::get_id() != mainThread; };
        const bool ranElsewhere = co_await WorkerPool::Run(isElsewhere);
        results.push_back(ranElsewhere && !isElsewhere() ? "back" : "wrong thread");
        try {
            co_await WorkerPool::Run([] { throw IoError("disk on fire"); });
        } catch (const IoError& error) {
            results.push_back(error.what());
        }
    };
    Spawn<Idler>()->StartRoutine(run());

    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_THAT(results, ElementsAre("back", "disk on fire"));
}

TEST(Component, TakesDelayedCallsInGameTimeAndMessagesFromOtherThreads) {
    Spawn<Witness>("bell")->Invoke("Ring", 0.3f);
    std::thread(Scene::PostMessage, "bell", "Hear", "hello").join();
    // At half speed five frames of 0.1 seconds make 0.25 of game time, short of the 0.3 asked for;
    // two more make 0.35.
    Time::SetScale(0.5f);

    StepFrames(5, 0.1);
    EXPECT_THAT(calls, AllOf(Contains("bell hello"), Not(Contains("bell ring"))));
    StepFrames(2, 0.1);
    EXPECT_THAT(calls, Contains("bell ring").Times(1));
}
