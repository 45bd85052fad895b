/*
 * Steps an Animator by hand through a small fish and compares what it moved and whom it called.
 * MakeFish builds the object from JSON with three states; clip events reach EventListener and
 * state changes reach StateListener, and both write through AddNote into one string, so that a
 * single comparison covers the calls and their order. The first frame of a state shows it at time
 * 0, and only the next frame moves it on, which all the expected numbers here count on.
 */
#include "engine/anim/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/reflect/Reflect.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Scenes.h"

using namespace Engine;
using Support::IsNear;
using Support::StepFrames;

namespace {

// The exact comparisons count on this being empty when a test starts; the test that runs many
// rounds clears it for each.
std::string notes;
// It starts as a function that does nothing, because calling an empty std::function throws.
std::function<void(const std::string&)> onNote = [](auto&) {};

void AddNote(const std::string& note) {
    notes += note + " ";
    onNote(note);
}

}  // namespace

struct EventListener : Component {
    void Note(const std::string& text) { AddNote(text); }
    // typeid of the object itself gives its dynamic type, so the note shows that the event passed
    // on the real AnimationClip and not a bare Object.
    void Take(Ref<Object> object) { AddNote(Demangle(typeid(*object).name())); }
};

struct StateListener : StateBehaviour {
    std::string Label;

    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override { AddNote(Label + "+" + state.Name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override { AddNote(Label + "-" + state.Name); }
};

ENGINE_REFLECT(EventListener) {
    type.Method("Note", &EventListener::Note).Method("Take", &EventListener::Take);
}

ENGINE_REFLECT(StateListener) {
    type.Field("Label", &StateListener::Label);
}

namespace {

// "swim" moves the fin's x from 0 to 4 in one second, so x is 4 times the time within the lap.
// "hurt" lasts 0.5 s and leads back to "swim"; "broken" names a child, a number of curves and a
// function that do not fit. The events of "swim" are listed with the later one first, so their
// order in the notes has to come from their times.
Ref<Animator> MakeFish() {
    return Support::Instantiate(R"({
        "children": [{"name": "fin", "components": [{"type": "SpriteRenderer"}]}],
        "components": [{"type": "EventListener"}, {"type": "Animator", "controller": {"states": [
            {"name": "swim", "behaviours": [{"type": "StateListener"}], "clip": {
                "loop": true,
                "channels": [{"path": "fin", "property": "localPosition", "curves": [[[0, 0, 4, 4], [1, 4, 4, 4]], [], []]}],
                "events": [{"time": 1, "function": "Note", "parameter": "end"},
                           {"time": 0, "function": "Note", "parameter": "start"}]}},
            {"name": "hurt", "next": "swim", "behaviours": [{"type": "StateListener", "Label": "ouch"}], "clip": {
                "length": 0.5,
                "channels": [{"path": "fin", "component": "SpriteRenderer", "property": "color",
                              "curves": [[[0, 1]], [[0, 0], [0.5, 1]], [], [[0, 1]]]}],
                "events": [{"time": 0.5, "function": "Take", "object": {"type": "AnimationClip"}}]}},
            {"name": "broken", "clip": {
                "channels": [{"path": "tail", "property": "localScale", "curves": [[], [], []]},
                             {"property": "localScale", "curves": [[]]}],
                "events": [{"function": "Nobody"}]}}]}}]})")
        ->GetComponent<Animator>();
}

float FinPosition(const Ref<Animator>& animator) {
    return animator->GetTransform().Find("fin")->LocalPosition().x;
}

TEST(Animator, LoopsItsFirstStateAndSendsEachEventOnceALap) {
    const auto animator = MakeFish();
    StepFrames(2, 0.3);
    // Two frames of 0.3 s reach 0.3 s, as the first only enters the state: 4 x 0.3 = 1.2.
    EXPECT_NEAR(FinPosition(animator), 1.2f, 1e-4);
    EXPECT_EQ(notes, "+swim start ");
    animator->Speed = 2;
    StepFrames(2, 0.3);
    // At double speed two more frames add 1.2 s, which makes 1.5 laps: the fin is half way again,
    // and the crossing sent "end" before the new lap's "start".
    EXPECT_NEAR(FinPosition(animator), 2, 1e-4);
    EXPECT_NEAR(animator->CurrentState().NormalizedTime, 1.5f, 1e-4);
    EXPECT_EQ(notes, "+swim start end start ");
}

TEST(Animator, PlaysAStateToItsEndAndGoesOnToTheNext) {
    const auto animator = MakeFish();
    StepFrames();
    animator->Play("hurt");
    StepFrames(2, 0.25);
    // The state is at 0.25 of its 0.5 s, so green is half way from 0 to 1; blue, whose curve is
    // empty, is expected as 0.
    EXPECT_THAT(animator->Owner().GetComponentInChildren<SpriteRenderer>()->Tint, IsNear(Color(1, 0.5f, 0)));
    StepFrames(2, 0.3);
    EXPECT_EQ(notes, "+swim start -swim ouch+hurt Engine::AnimationClip ouch-hurt +swim start ");
}

TEST(Animator, HasItsOwnCopiesOfTheBehaviours) {
    const auto first = MakeFish();
    const auto second = MakeFish();
    // Both animators now share one controller, so a label set through the second would show up in
    // the first's note if the behaviours were shared too.
    second->SetController(first->Controller());
    second->GetBehaviours<StateListener>().at(0)->Label = "second";
    StepFrames();
    EXPECT_EQ(notes, "+swim start second+swim start ");
}

TEST(Animator, PausesWhileDisabledStartsOverWhenSwitchedOffAndRestsWithoutAController) {
    const auto animator = MakeFish();
    StepFrames(2, 0.25);
    animator->SetEnabled(false);
    StepFrames(1, 0.25);
    animator->SetEnabled(true);
    StepFrames(1, 0.25);
    // Only the frame after the pause counts: 0.25 + 0.25 s give 2, where the disabled frame would
    // have made it 3.
    EXPECT_NEAR(FinPosition(animator), 2, 1e-4);

    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    StepFrames(2, 0.25);
    animator->SetController(nullptr);
    StepFrames(8, 0.25);
    // The state started over and got to 0.25 s before the controller went, and the fin stays where
    // it was. Neither switching off nor removing the controller notes "-swim".
    EXPECT_NEAR(FinPosition(animator), 1, 1e-4);
    EXPECT_EQ(notes, "+swim start +swim start ");
}

TEST(Animator, FallsSilentWhenACallbackRemovesTheControllerOrDestroysTheObject) {
    for (const std::string last : {"+swim", "start", "end", "-swim"}) {
        for (const bool destroy : {false, true}) {
            notes.clear();
            const auto animator = MakeFish();
            onNote = [&](const std::string& note) {
                // This runs inside the animator's own call, which must cope with losing its
                // controller or itself before the call returns.
                if (note == last) destroy ? DestroyImmediate(animator->Owner()) : animator->SetController(nullptr);
            };
            StepFrames(6, 0.3);
            // Only in this case does the animator still have its object and controller here; in
            // the others the callback has already taken one of them.
            if (last == "-swim") animator->Play("hurt");
            StepFrames(6, 0.3);
            EXPECT_THAT(notes, testing::EndsWith(last + " "));
            EXPECT_EQ(notes.find(last), notes.rfind(last));
        }
    }
}

TEST(Animator, SaysOnceWhatItCannotFind) {
    const auto animator = MakeFish();
    const Support::LogCapture log;
    animator->Play("broken");
    // An unknown state is reported at once and leaves "broken" playing, whose three complaints
    // follow in the frames, once each and not five times.
    animator->Play("fly");
    StepFrames(5, 0.3);
    using testing::HasSubstr;
    EXPECT_THAT(log.Lines(), testing::ElementsAre(HasSubstr("\"fly\""), HasSubstr("\"tail\""), HasSubstr("1 curves"),
                                                  HasSubstr("\"Nobody\"")));
}

}  // namespace
