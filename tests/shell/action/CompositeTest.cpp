/*
 * Checks the actions that are built from other actions: sequences, spawns, repeats and endless
 * repeats. Moves along x show how much time reached each inner action, and notes appended to a
 * string show which instant actions ran, how often and in what order. Most tests let the manager
 * drive the whole tree, with frames chosen to cross several inner boundaries at once or to land
 * between them.
 */
#include "ActionFixture.h"

using namespace Engine;
using namespace Fish;
using Support::IsNear;

namespace {

using Composites = ActionFixture;

// Moves along x by a distance that is added to the current position, so the final x tells how many
// moves were carried out in full.
GAction::Ptr Right(float seconds, float distance = 1) {
    return GAction::MoveBy(seconds, {distance, 0}, false);
}

// Time left over from one action goes to the next within the same frame. After 2 s the first move
// has given 4, and the second is 1 s into its 2 s, eased to a quarter of 10, so x is 6.5. The 9 s
// frame runs all the rest, 4 + 10 + 1 = 15, and the frame after it repeats nothing.
TEST_F(Composites, ASequenceCarriesTimeOverAndSkipsNothingInALongFrame) {
    Begin(GAction::Sequence(
        {Note("a"), Right(1, 4), Note("b"), Right(2, 10)->Ease(EaseType::QuadIn), Note("c"), Right(0.1f), Note("d")}));
    const std::tuple<double, float, std::string> frames[] = {
        {0.25, 1, "a"}, {1.75, 6.5f, "ab"}, {9, 15, "abcd"}, {1, 15, "abcd"}};
    for (const auto& [seconds, x, expected] : frames) {
        Step(seconds);
        EXPECT_NEAR(Pose().Position().x, x, 1e-4);
        EXPECT_EQ(notes, expected);
    }
}

// Progress counts over the total of 2 s: 0.75 is half a second into the move, and 0.25 lies within
// the delay. Going back there has to return the move to its start.
TEST_F(Composites, ASequenceThatIsWoundBackUndoesItsSecondAction) {
    const auto sequence = GAction::Sequence({GAction::DelayTime(1), Right(1)});
    sequence->StartWithTarget(fish);
    sequence->Update(0.75f);
    EXPECT_FLOAT_EQ(Pose().Position().x, 0.5f);
    sequence->Update(0.25f);
    EXPECT_FLOAT_EQ(Pose().Position().x, 0);
}

// After 2 s the move has been done for a second and stays at 1, while the scale is two thirds of
// the way from 1 to 4.
TEST_F(Composites, ASpawnLastsAsLongAsItsLongestAction) {
    const auto spawn = GAction::Spawn({Right(1), GAction::ScaleTo(3, 4, 4, 4)});
    EXPECT_EQ(spawn->duration, 3);
    Begin(spawn);
    Step(0.5);
    EXPECT_NEAR(Pose().Position().x, 0.5f, 1e-5);
    Step(1.5);
    EXPECT_NEAR(Pose().Position().x, 1, 1e-5);
    EXPECT_THAT(Pose().LocalScale(), IsNear(Vector3(3)));
}

// Instant actions have no length, so they all sit on the boundaries between other actions, where
// they could be left out or run twice.
TEST_F(Composites, EveryInstantActionRunsAsOftenAsItIsAskedToAlsoInAClone) {
    const auto wait = [] { return GAction::DelayTime(0.3f); };
    const std::pair<GAction::Ptr, std::string> cases[] = {
        {GAction::Sequence({Note("a")}), "a"},
        {GAction::Spawn({Note("a")}), "a"},
        {GAction::Sequence({Note("a"), Note("b"), Note("c")}), "abc"},
        {GAction::Spawn({Note("a"), Note("b")}), "ab"},
        {GAction::Spawn({Note("a"), Note("b"), Note("c")}), "abc"},
        {GAction::Spawn({GAction::Sequence({wait(), Note("a")}), Note("b"), GAction::DelayTime(1)}), "ba"},
        {GAction::Sequence({wait(), GAction::Spawn({Note("a"), Note("b")}), wait(), Note("c")}), "abc"},
        {GAction::Repeat(Note("a"), 0), ""},
        {GAction::Repeat(Note("a"), 1), "a"},
        {GAction::Repeat(Note("a"), 3), "aaa"},
        {GAction::Repeat(GAction::Repeat(Note("a"), 2), 2), "aaaa"},
        {GAction::Repeat(GAction::Spawn({Note("a"), Note("b")}), 2), "abab"},
        {GAction::Repeat(GAction::Sequence({Note("a"), wait()}), 0), ""},
        {GAction::Repeat(GAction::Sequence({Note("a"), wait(), Note("b")}), 3), "ababab"},
        {GAction::Sequence({GAction::Repeat(Note("a"), 2), wait(), GAction::Repeat(Note("b"), 2)}), "aabb"},
        {GAction::Spawn({GAction::Repeat(Note("a"), 2), wait()}), "aa"},
    };
    for (int index = 0; const auto& [action, expected] : cases) {
        SCOPED_TRACE(index++);
        Begin(action);
        // These frames add up to about 1.3 s, longer than the longest case, and some of them jump
        // over several boundaries.
        for (const double seconds : {0.016, 0.2, 0.001, 0.5, 0.1, 0.4, 0.1}) {
            Step(seconds);
        }
        EXPECT_EQ(std::exchange(notes, ""), expected);
        // The clone is taken after the original has played and must start from the beginning.
        // `Finish` waits until nobody owns the action, so it could not be given the one that
        // `cases` keeps.
        Finish(action->Clone());
        EXPECT_EQ(std::exchange(notes, ""), expected);
    }
}

// Lengths such as 0.1 and 0.7 have no exact float value, and the frames of `Finish` are uneven, so
// a round can easily be lost or added. Each round moves by 1, so x equals the count, also for 0
// rounds and for rounds of no length.
TEST_F(Composites, ARepeatMovesExactlyThatManyTimesWhateverTheRounding) {
    for (const float seconds : {0.0f, 0.01f, 0.1f, 0.3f, 0.7f, 0.9f}) {
        for (uint32_t times = 0; times <= 12; ++times) {
            Pose().SetPosition({});
            Finish(GAction::Repeat(Right(seconds), times));
            EXPECT_NEAR(Pose().Position().x, times, 1e-4) << seconds << " s";
        }
    }
}

TEST_F(Composites, RepeatsGiveTheInnerActionItsOwnProgressAfterABoundary) {
    for (const auto& repeat : {GAction::Repeat(Right(1), 4), GAction::RepeatForever(Right(1))->Clone()}) {
        fish = SceneObject::Create("fish");
        Begin(repeat);
        for (double time = 0; const double seconds : {0.4, 0.85, 0.75, 0.1, 1.3}) {
            Step(seconds);
            EXPECT_NEAR(Pose().Position().x, time += seconds, 1e-4);
        }
    }
}

// The running round is finished, which gives 1. Of the 4.25 s left over, four whole rounds are
// dropped and 0.25 s go into the new round.
TEST_F(Composites, AnEndlessRepeatDropsTheWholeRoundsOfAStall) {
    Begin(GAction::RepeatForever(Right(1)));
    Step(5.25);
    EXPECT_NEAR(Pose().Position().x, 1.25, 1e-4);
}

TEST_F(Composites, StopQuietlyWhenACallbackDestroysTheTarget) {
    // The callback reads `fish` when it runs, so it destroys the object created for the current
    // case, not the one that existed when the action was built.
    const auto destroy = [this] { return GAction::CallFunc([this] { DestroyImmediate(fish); }); };
    const GAction::Ptr cases[] = {
        GAction::Sequence({Right(0.1f), destroy(), Right(0.1f), Note("a")}),
        GAction::Spawn({destroy(), Note("a"), Right(1)}),
        GAction::Repeat(GAction::Sequence({Right(0.1f), destroy()}), 3),
        GAction::RepeatForever(GAction::Sequence({Right(0.1f), destroy()})),
    };
    for (const auto& action : cases) {
        fish = SceneObject::Create("fish");
        // A clone is owned by nobody else, which `Finish` needs to see it expire. The endless
        // repeat ends only because its target is gone.
        Finish(action->Clone());
        EXPECT_FALSE(fish);
    }
    EXPECT_EQ(notes, "");
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(Composites, RefuseEmptyListsAndNullActions) {
    for (const auto create : {GAction::Sequence, GAction::Spawn}) {
        EXPECT_THROW(create({}), ArgumentError);
        EXPECT_THROW(create({nullptr}), ArgumentError);
        EXPECT_THROW(create({Right(1), Right(1), nullptr}), ArgumentError);
    }
    EXPECT_THROW(GAction::Repeat(nullptr, 2), ArgumentError);
    EXPECT_THROW(GAction::RepeatForever(nullptr), ArgumentError);
    // An instant action takes up no time, so endless rounds of it could never use up a frame.
    EXPECT_THROW(GAction::RepeatForever(GAction::Show()), ArgumentError);
}

}  // namespace
