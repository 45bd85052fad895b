#include "shell/logic/Relays.h"

#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/scene/Duplicate.h"
#include "engine/scene/Input.h"
#include "shell/core/EventCenter.h"
#include "support/LogCapture.h"
#include "support/Pointer.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::IsEmpty;

namespace {

class Relays : public testing::Test {
protected:
    ~Relays() override { EXPECT_THAT(log.Errors(), IsEmpty()); }

    auto Note(std::string what) {
        return [this, what](const auto&...) { heard.push_back(what); };
    }

    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    LogCapture log;
};

TEST_F(Relays, PassOnThePointer) {
    const auto relay = Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
         "components": [{"type": "Image"}, {"type": "MonoBehaviourEvent"}]}]})")
                           ->GetComponentInChildren<MonoBehaviourEvent>();
    Drag({50, 50}, {150, 50});  // With no callback set.

    relay->OnPointerDownCallback = [&](const PointerEventData& data) { heard.push_back(Format("{0}", data.Position)); };
    relay->OnPointerUpCallback = Note("up");
    relay->OnPointerClickCallback = Note("click");
    relay->OnPointerExitCallback = Note("exit");
    relay->OnBeginDragCallback = Note("begin");
    relay->OnDragCallback = Note("drag");
    relay->OnEndDragCallback = Note("end");
    relay->OnSubmitCallback = Note("submit");

    Click({20, 30});
    Input::ReportKey(KeyCode::Return, true);
    StepFrames();
    EXPECT_THAT(Take(), ElementsAre("(20.00, 30.00)", "up", "click", "submit"));

    PressPointer({50, 50});
    MovePointer({70, 50});
    MovePointer({120, 50});
    ReleasePointer();
    EXPECT_THAT(Take(), ElementsAre("(50.00, 50.00)", "begin", "drag", "exit", "drag", "up", "end"));
}

TEST_F(Relays, PassOnTheStepsOfTheFrameAlsoWhenAssignedLate) {
    const auto relay = Spawn<MonoBehaviourEvent>();
    StepFrames(2, Time::FixedDeltaTime);
    relay->OnUpdateCallback = Note("update");
    relay->OnLateUpdateCallback = Note("late");
    relay->OnFixedUpdateCallback = Note("fixed");
    StepFrames(1, Time::FixedDeltaTime * 2.5);
    EXPECT_THAT(heard, ElementsAre("fixed", "fixed", "update", "late"));
}

TEST_F(Relays, PassOnEachKindOfContact) {
    const auto relay = Instantiate(R"({"components": [
        {"type": "SphereCollider"}, {"type": "CircleCollider2D"}, {"type": "MonoBehaviourEvent"}]})")
                           ->GetComponent<MonoBehaviourEvent>();
    const auto note = [&](const char* kind, Component& other) { heard.push_back(kind + other.Owner().Name()); };
    relay->OnTriggerEnterCallback = [&](Collider& other) { note("trigger ", other); };
    relay->OnTriggerEnter2DCallback = [&](Collider2D& other) { note("2D trigger ", other); };
    relay->OnCollisionEnterCallback = [&](const Collision& collision) { note("collision ", *collision.Other); };
    relay->OnCollisionEnter2DCallback = [&](const Collision2D& collision) { note("2D collision ", *collision.Other); };

    Instantiate(R"({"children": [
        {"name": "a", "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "b", "components": [{"type": "BoxCollider"}]},
        {"name": "c", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
        {"name": "d", "components": [{"type": "BoxCollider2D"}]}]})");
    StepFrames(5);
    EXPECT_THAT(heard, ElementsAre("trigger a", "collision b", "2D trigger c", "2D collision d"));
}

TEST_F(Relays, PassOnAnimationEventsAndStates) {
    const auto object = Instantiate(R"({"components": [
        {"type": "AnimationCb", "EventName": "EVT_HIT", "Param2": 5}, {"type": "AnimationCb"},
        {"type": "AnimationEndCallback"},
        {"type": "Animator", "controller": {"states": [
            {"name": "hurt", "next": "swim", "behaviours": [{"type": "AnimationStateBehavour", "BehavourId": 4}],
             "clip": {"length": 0.1, "events": [
                {"time": 0.02, "function": "PostAnimationEvent"},
                {"time": 0.05, "function": "PlayEndCallback", "object": {"type": "AnimationClip", "length": 3}}]}},
            {"name": "swim"}]}}]})");
    EventCenter::Listen("", Note("no name"));
    EventCenter::Listen("EVT_HIT", [&](const Values& args) {
        EXPECT_EQ(args, (Values{nullptr, 5, nullptr}));
        heard.push_back("hit");
    });
    object->GetComponent<AnimationEndCallback>()->SetCallback(
        [&](Ref<Object> a) { heard.push_back(Format("end {0}", a.Cast<AnimationClip>()->Length)); });
    const auto noteState = [&](std::string what) {
        return [&, what](Animator&, const AnimatorStateInfo& state, int layer, int id) {
            heard.push_back(Format("{0} {1} {2} {3}", what, state.Name, layer, id));
        };
    };
    const auto behaviour = object->GetComponent<Animator>()->GetBehaviours<AnimationStateBehavour>().at(0);
    behaviour->OnStateEnterEvent = noteState("enter");
    behaviour->OnStateExitEvent = noteState("exit");

    StepFrames(20);
    EXPECT_THAT(heard, ElementsAre("enter hurt 0 4", "hit", "end 3", "exit hurt 0 4"));
}

TEST_F(Relays, CutOffTheSoundAndTellOfTheirDestruction) {
    const auto object = Instantiate(R"({"components": [
        {"type": "SonellEventBehavor"}, {"type": "SoundEvent", "eventName": "roar"}, {"type": "UIDestroyCB"}]})");
    const auto sound = object->GetComponent<SoundEvent>();
    const auto relay = object->GetComponent<SonellEventBehavor>();
    object->GetComponent<UIDestroyCB>()->DestroyCB = Note("destroyed");
    StepFrames();
    EXPECT_TRUE(sound->IsPlaying());

    relay->SetEnabled(false);
    EXPECT_FALSE(sound->IsPlaying());
    sound->Play();
    DestroyImmediate(relay);
    EXPECT_FALSE(sound->IsPlaying());

    Destroy(Duplicate(*object));
    Destroy(object);
    Destroy(Spawn<SonellEventBehavor>());
    Destroy(Spawn<UIDestroyCB>());
    StepFrames();
    EXPECT_THAT(heard, ElementsAre("destroyed"));
}

}  // namespace
