/*
 * Plays small timelines frame by frame and compares the exact order of the callbacks that their
 * clips receive. A clip asset creates a behaviour that adds its callbacks, with the time, weight
 * and speed of each processed frame, to a shared list; helpers clear that list, do some work and
 * return what was added. The timeline used by most tests has two overlapping clips on one track,
 * the second at double speed. The first frame of a director shows its starting time, and only
 * later frames advance it.
 */
#include <gmock/gmock.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/base/Application.h"
#include "engine/reflect/Reflect.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> calls;
std::function<void()> onProcess;

struct Recorder final : PlayableBehaviour {
    explicit Recorder(std::string label) : label(std::move(label)) {}

    void OnGraphStart(Playable&) override { calls.push_back(label + " start"); }
    void OnGraphStop(Playable&) override { calls.push_back(label + " stop"); }
    void OnBehaviourPlay(Playable&, const FrameData&) override { calls.push_back(label + " play"); }
    void OnBehaviourPause(Playable&, const FrameData&) override { calls.push_back(label + " pause"); }
    void OnPlayableDestroy(Playable&) override { calls.push_back(label + " destroy"); }
    void ProcessFrame(Playable& playable, const FrameData& frame) override {
        // The format {:g} prints 1.0 as 1, which keeps the expected lines short. The line is added
        // before onProcess runs, so it stays in the list even if that throws.
        calls.push_back(fmt::format("{} t={:g} w={:g} v={:g} on {}", label, playable.Time, frame.Weight,
                                    frame.EffectiveSpeed, frame.Binding->Name()));
        if (onProcess) onProcess();
    }

    std::string label;
};

}  // namespace

struct RecordedClip final : PlayableAsset {
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&) override {
        return std::make_unique<Recorder>(label);
    }

    std::string label;
};

ENGINE_REFLECT(RecordedClip) {
    type.Field("label", &RecordedClip::label);
}

namespace {

// A quarter is exact in binary, so the times add up without error and can be compared as text.
constexpr double Step = 0.25;

// Clip a covers 0 to 0.75 and clip b 0.25 to 1, so they overlap for 0.5 seconds. The binding "."
// stands for the director's own object, hence "on boss" in the lines.
Ref<PlayableDirector> Director(std::string_view wrapMode) {
    const std::string json = R"({"name": "boss", "components": [{
        "type": "PlayableDirector", "wrapMode": ")" +
                             std::string(wrapMode) + R"(", "bindings": {"body": "."}, "timeline": {
            "markerTrack": {"markers": [{"time": 0.5}, {"time": 0.25}]},
            "tracks": [{"name": "body", "clips": [
                {"duration": 0.75, "asset": {"type": "RecordedClip", "label": "a"}},
                {"start": 0.25, "duration": 0.75, "speed": 2, "asset": {"type": "RecordedClip", "label": "b"}}]}]}}]})";
    return Instantiate(json)->GetComponent<PlayableDirector>();
}

std::vector<std::string> CallsOf(const std::function<void()>& work) {
    calls.clear();
    work();
    return calls;
}

std::vector<std::string> NextCalls() {
    return CallsOf([] { StepFrames(1, Step); });
}

TEST(Timeline, BlendsItsClipsAndStopsAfterShowingItsEnd) {
    const auto director = Director("None");
    EXPECT_EQ(director->Duration(), 1);
    // The markers keep the order in which they are listed, not that of their times.
    EXPECT_EQ(director->Timeline->Markers->Markers.at(1)->Time, 0.25);

    EXPECT_THAT(NextCalls(), ElementsAre("a start", "b start", "a play", "a t=0 w=1 v=1 on boss"));
    EXPECT_THAT(NextCalls(), ElementsAre("b play", "a t=0.25 w=1 v=1 on boss", "b t=0 w=0 v=2 on boss"));
    // Half of the overlap has passed, (0.5 - 0.25) / 0.5, so both clips weigh 0.5. The time within
    // b is (0.5 - 0.25) * 2 = 0.5.
    EXPECT_THAT(NextCalls(), ElementsAre("a t=0.5 w=0.5 v=1 on boss", "b t=0.5 w=0.5 v=2 on boss"));
    EXPECT_THAT(NextCalls(), ElementsAre("a pause", "b t=1 w=1 v=2 on boss"));
    // A clip no longer plays at its very end, so at time 1 nothing is processed; the graph is
    // taken down one frame later.
    EXPECT_THAT(NextCalls(), ElementsAre("b pause"));
    EXPECT_EQ(director->Time(), 1);
    EXPECT_THAT(NextCalls(), ElementsAre("a stop", "b stop", "a destroy", "b destroy"));
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(director->Time(), 0);
}

TEST(Timeline, EasesAClipInAndOut) {
    TrackAsset track;
    track.Clips = {{.Start = 1, .Duration = 4, .EaseIn = 1, .EaseOut = 2}};
    // The clip lasts from 1 to 5. At 1.5 it is halfway through its ease-in of 1 second; at 4.5
    // there are 0.5 of the 2 seconds of ease-out left, which gives 0.25.
    const std::pair<double, float> cases[] = {{0.9, 0}, {1, 0}, {1.5, 0.5f}, {2.5, 1}, {4.5, 0.25f}, {5, 0}};
    for (const auto& [time, weight] : cases) {
        EXPECT_EQ(track.WeightOf(track.Clips[0], time), weight) << time;
    }
    EXPECT_EQ(track.CreateClip(nullptr).Start, 5);
}

TEST(Timeline, APauseHoldsTheTimeAndLeavesTheGraphRunning) {
    const auto director = Director("None");
    StepFrames(1, Step);
    EXPECT_THAT(CallsOf([&] { director->Pause(); }), ElementsAre("a pause"));
    EXPECT_THAT(NextCalls(), IsEmpty());
    // While paused, Evaluate plays the clip for this one call, at speed 0, and pauses it again.
    EXPECT_THAT(CallsOf([&] { director->Evaluate(); }), ElementsAre("a play", "a t=0 w=1 v=0 on boss", "a pause"));

    director->Play();
    director->Speed = 0;
    EXPECT_THAT(NextCalls(), ElementsAre("a play", "a t=0 w=1 v=0 on boss"));
    EXPECT_THAT(NextCalls(), ElementsAre("a t=0 w=1 v=0 on boss"));
}

TEST(Timeline, LoopsOrHoldsAtItsEnd) {
    const auto director = Director("Loop");
    director->SetTime(0.875);
    StepFrames(1, Step);
    // The time 0.875 + 0.25 = 1.125 wraps to 0.125, and the graph is stopped and started again on
    // the way.
    EXPECT_THAT(NextCalls(), ElementsAre("b pause", "a stop", "b stop", "a start", "b start", "a play",
                                         "a t=0.125 w=1 v=1 on boss"));

    director->Wrap = DirectorWrapMode::Hold;
    // The time is held at the end, 1, where b is still shown once, at (1 - 0.25) * 2 = 1.5, before
    // the director stops.
    director->SetTime(7);
    EXPECT_THAT(NextCalls(), ElementsAre("a pause", "b play", "b t=1.5 w=1 v=2 on boss", "b pause"));
    EXPECT_FALSE(director->IsPlaying());
}

TEST(Timeline, InEditModeOnlyTheEditorMovesIt) {
    Application::SetPlaying(false);
    const auto director = Director("None");
    EXPECT_THAT(NextCalls(), IsEmpty());

    director->Evaluate();
    director->SetTime(0.125);
    // The graph from the first Evaluate is still there, so neither start nor play comes again.
    EXPECT_THAT(CallsOf([&] { director->Evaluate(); }), ElementsAre("a t=0.125 w=1 v=0 on boss"));
}

TEST(Timeline, ACallbackMayThrowOrDestroyTheDirector) {
    const LogCapture log;
    const auto director = Director("None");
    director->SetTime(0.25);
    onProcess = [] { throw InvalidOperationError("faulty clip"); };
    StepFrames(1, Step);
    // Both clips are processed at 0.25, and the exception from a doesn't cost b its turn.
    EXPECT_EQ(log.Count("faulty clip"), 2);

    // Clip a destroys the director in the middle of the frame, so b is no longer processed but
    // still gets its pause, stop and destroy.
    onProcess = [director] { DestroyImmediate(director->Owner()); };
    EXPECT_THAT(NextCalls(), ElementsAre("a t=0.5 w=0.5 v=1 on boss", "a pause", "b pause", "a stop", "b stop",
                                         "a destroy", "b destroy"));
}

}  // namespace
