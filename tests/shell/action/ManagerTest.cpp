/*
 * Tests the life of actions inside the manager: queued by a call, started and stepped in an
 * update, and let go when done, stopped or without a target. Ownership is watched from outside
 * through weak pointers and use counts, so a reference kept too long shows up as a failure. Other
 * cases change the manager from within a running callback or throw from it, and expect the
 * remaining targets to go on. Time moves only through the fixture's steps or explicit clock calls,
 * which keeps the results exact.
 */
#include "ActionFixture.h"
#include "engine/base/Time.h"
#include "shell/core/EventCenter.h"
#include "support/Allocations.h"

using namespace Engine;
using namespace Fish;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Throws what is no exception in every update, and counts them.
class Thrower final : public Component {
public:
    // Counted before the throw, so the number shows whether the component is still updated after
    // its first failure.
    int Updates = 0;

private:
    void Update() override {
        ++Updates;
        throw 42;
    }
};

/// An action of a game's own type, whose start throws what is no exception.
class ThrowsAtStart final : public GAction {
public:
    void StartWithTarget(const Target&) override { throw 42; }
};

// Adds a second target to the fixture, since order, stopping and failures matter most between
// targets.
class Manager : public ActionFixture {
protected:
    /// Queues the action; the answer expires when the manager has let go of it.
    static std::weak_ptr<GAction> Run(const Ref<SceneObject>& target, const GAction::Ptr& action) {
        // The caller's pointer is not kept, so when a temporary is passed only the manager owns
        // the action afterwards.
        GameObjectExtension::RunAction(target, action);
        return action;
    }

    Ref<SceneObject> other = SceneObject::Create("other");
};

// Nothing runs at the call itself, only in the next step. Targets are served in the order they
// came in, each with all its actions, so "c" on the first target comes before "b". Several actions
// on one object share a single `StopWhenDestroy`.
TEST_F(Manager, RunsEachInstantActionOnceTargetByTarget) {
    const auto first = Run(fish, Note("a"));
    Run(other, Note("b"));
    Run(fish, Note("c"));
    EXPECT_EQ(notes, "");
    Step();
    EXPECT_TRUE(first.expired());
    Step();
    EXPECT_EQ(notes, "acb");
    EXPECT_EQ(fish->GetComponents<StopWhenDestroy>().size(), 1u);

    // Both targets have left the table, so they come in anew, in the other order.
    Run(other, Note("d"));
    Run(fish, Note("e"));
    Step();
    EXPECT_EQ(notes, "acbde");
}

TEST_F(Manager, GoesByRealTimeSinceItsLastStepButNotOnAFirstTick) {
    // A time scale of 0 would hold back anything that went by scaled time, yet the move goes on.
    Time::SetScale(0);
    Run(fish, GAction::MoveBy(10, {10, 0}, false));
    Step(100'000);
    EXPECT_EQ(Pose().Position().x, 0);
    // A frame without a manager update is not lost: the next update covers 2 + 0.01 s, at 1 unit a
    // second.
    Frame::Step(2);
    Step(0.01);
    EXPECT_NEAR(Pose().Position().x, 2.01, 1e-5);
}

TEST_F(Manager, StopReachesOnlyRunningActionsOfThatTarget) {
    const auto move = Run(fish, GAction::MoveBy(4, {4, 0}, false));
    const auto waits = {Run(fish, GAction::DelayTime(9)), Run(fish, GAction::DelayTime(9))};
    // These two calls come before the first step, while the actions are only queued, and have no
    // effect on them. The same holds later for a stop that names the wrong target.
    GameObjectExtension::StopAction(fish, move.lock());
    GameObjectExtension::StopAllActions(fish);
    Step();
    GameObjectExtension::StopAction(other, move.lock());
    Step(1);
    GameObjectExtension::StopAction(fish, move.lock());
    Step(1);
    // The move had one second before it was stopped, and the step after that must not add another.
    EXPECT_FLOAT_EQ(Pose().Position().x, 1);
    EXPECT_TRUE(move.expired());
    EXPECT_EQ(std::ranges::count_if(waits, &std::weak_ptr<GAction>::expired), 0);
    GameObjectExtension::StopAllActions(fish);
    Step();
    EXPECT_EQ(std::ranges::count_if(waits, &std::weak_ptr<GAction>::expired), 2);
}

// The two targets are lost in different ways. On the active one, `StopWhenDestroy` marks the
// actions as it is destroyed; for the inactive one the manager has to notice by itself in its next
// step.
TEST_F(Manager, DropsAllDestroyedTargetsInOneStep) {
    other->SetActive(false);  // Its `StopWhenDestroy` never wakes.
    const auto marked = GAction::DelayTime(9);
    Run(fish, marked);
    const auto unmarked = Run(other, GAction::DelayTime(9));
    Step();
    DestroyImmediate(fish);
    DestroyImmediate(other);
    EXPECT_TRUE(marked->markDelete);
    Step();
    // Only the test's own pointer is left.
    EXPECT_EQ(marked.use_count(), 1);
    EXPECT_TRUE(unmarked.expired());
}

// The first action on `fish` changes nearly everything the running update is working on. Actions
// queued behind it on the destroyed target and on the stopped one must be dropped without running.
TEST_F(Manager, ACallbackMayStartAndStopActionsAndDestroyItsTarget) {
    Run(fish, GAction::CallFunc([&] {
            GActionManager::StopAll(other);
            for (int i = 0; i < 100; ++i) {
                Run(SceneObject::Create("spark"), Note("s"));
            }
            // An update inside an update must not start the new actions, so the notes stay empty
            // until the next step.
            GActionManager::inst().Update();
            DestroyImmediate(fish);
        }));
    const auto ofTheDead = Run(fish, Note("dead"));
    const auto stopped = Run(other, Note("stopped"));
    Step();
    EXPECT_TRUE(ofTheDead.expired() && stopped.expired());
    EXPECT_EQ(notes, "");
    Step();
    EXPECT_EQ(notes, std::string(100, 's'));
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

// Clearing drops what runs and what was queued before it, while an action queued after it survives
// to the next step. The note on `other` does not run any more, although its turn was still to come
// in this step.
TEST_F(Manager, ClearAllInsideAStepEndsThatStep) {
    Run(fish, GAction::CallFunc([&] {
            Run(fish, Note("queued before"));
            GActionManager::ClearAll();
            Run(other, Note("queued after"));
        }));
    const auto dropped = GAction::DelayTime(9);
    Run(fish, dropped);
    Run(other, Note("running"));
    Step();
    EXPECT_EQ(notes, "");
    EXPECT_EQ(dropped.use_count(), 1);
    // Cleared actions are simply let go: they are neither marked nor detached from their target.
    EXPECT_TRUE(dropped->target && !dropped->markDelete);
    Step();
    EXPECT_EQ(notes, "queued after");
}

// Bad arguments throw at the call. A target destroyed between call and step gives only a warning,
// and a callback that fails is logged while "a" still runs once.
TEST_F(Manager, LogsFailuresAndGoesOn) {
    EXPECT_THROW(Run(fish, nullptr), ArgumentError);
    Run(other, GAction::RotateBy(1, 90));
    DestroyImmediate(other);
    EXPECT_THROW(Run(other, Note("dead")), NullReferenceError);
    Run(fish, GAction::CallFunc(nullptr));
    Run(fish, Note("a"));
    Step();
    Step();
    EXPECT_EQ(notes, "a");
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("destroyed")));
    const auto failure = testing::AllOf(testing::StartsWith("GActionManager exception: "), HasSubstr("\nstacktrace: "));
    EXPECT_THAT(log.Errors(), ElementsAre(failure, failure));
}

TEST_F(Manager, AStepOfTransformActionsAllocatesNothing) {
    Run(fish, GAction::MoveTo(1, {4, 0, 0}, true)->Ease(EaseType::ElasticOut));
    Run(fish, GAction::RepeatForever(GAction::RotateBy(0.3f, 90)));
    Run(other, GAction::Sequence({GAction::ScaleBy(0.2f, 2, 2, 2), GAction::ScaleTo(0.6f, 4, 4, 4)}));
    // The start may allocate, so it is done before the count begins.
    Step();
    // Half a second crosses the end of a rotation round and the change from the first scale to the
    // second. The latter is then 0.3 s into its 0.6 s, midway from 2 to 4.
    Time::Advance(0.5);
    EXPECT_EQ(Support::CountAllocations([] { GActionManager::inst().Update(); }), 0u);
    EXPECT_NEAR(other->GetTransform().LocalScale().x, 3, 1e-4);
}

// An int is thrown because a handler for standard exceptions alone would let it through. Four
// places throw: a component's update, a callback, an action's start and an event handler.
TEST_F(Manager, AThrowOfAnythingInAnActionAComponentOrAHandlerLeavesTheFrameGoingOn) {
    const auto thrower = fish->AddComponent<Thrower>();
    EventCenter::Listen("tick", [this](const Values&) { notes += "t"; });
    EventCenter::Listen("tick", [](const Values&) { throw 42; });
    Run(fish, GAction::Sequence({GAction::CallFunc([] { throw 42; }), Note("a")}));
    Run(other, std::make_shared<ThrowsAtStart>());
    Run(other, Note("b"));
    for (int frame = 0; frame < 3; ++frame) {
        EventCenter::Post("tick");
        Step();
        EventCenter::inst().Update();
    }
    EXPECT_EQ(thrower->Updates, 3);
    EXPECT_THAT(notes, HasSubstr("b")) << "the other target's action";
    EXPECT_THAT(notes, HasSubstr("tt")) << "the events after the one that failed";
    EXPECT_GE(log.Count("GActionManager exception: unknown exception (int)"), 1);
    EXPECT_EQ(log.Count("EventCenter exception: unknown exception (int)"), 1) << "the next frame's is only counted";
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("unknown exception (int)"))) << "the start of ThrowsAtStart";
    // Three from the component, one for each frame, and at least one each from the callback, the
    // event handler and the action's start.
    EXPECT_GE(log.Count("unknown exception (int)"), 3 + 1 + 1 + 1);
}

}  // namespace
