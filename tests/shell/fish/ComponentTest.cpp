/*
 * Loads components from JSON templates and drives them through frames, animation events and a
 * simulated pointer. Each test builds its own object, acts on it, steps time and then compares
 * fields, materials or a string of recorded calls. The order of calls matters in the timed tests,
 * since the same request gives another result once enough time has passed.
 */
#include "engine/gfx/Material.h"
#include "shell/fish/AnimationCallback.h"
#include "shell/fish/FishView.h"
#include "shell/fish/ScrollDetector.h"
#include "support/LogCapture.h"
#include "support/Pointer.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Fish;
using Support::StepFrames;

namespace {

TEST(FishComponents, LoadEveryFieldFromATemplate) {
    // References are paths from the object that holds the component: "." is itself and "./body" a
    // child. The children stand after the components that name them, so references can be resolved
    // only once the whole tree has been made.
    const auto fish = Support::Instantiate(R"({
        "components": [
            {"type": "Fish.FishView", "MadeType": "FishSkelra", "BoneRoot": "./body", "Adapter": ".", "ScaleCenter": ".",
             "UIMark": "./mark", "Collider": "./body", "FireMarks": ["./mark"], "EffectExplosions": [".", "./mark"],
             "Colliders": ["./body"], "EdgePoints": ["./mark"], "Renderers": ["./body"], "Animators": ["./body"],
             "KestoAnimations": ["./body"], "PlayableDirectors": ["./body"], "SkeletonAnimations": ["./body"],
             "Cameras": ["./mark"], "maskMark": "./mark", "FishSkelraIced": "./body"},
            {"type": "Fish.FishAdapter", "RotateWhenMoving": true, "TurnWhenMoving": false, "TurnWhenBegin": true,
             "TurnAngles": [0, 180, 0]},
            {"type": "Fish.FishCamera", "Cameras": ["./mark"]},
            {"type": "Fish.FishDubug", "FishConfigId": 1, "FishGUID": 2, "PathVirtualId": 9007199254740993, "PathId": 4,
             "TrackName": "tide", "EnterTime": 0.1},
            {"type": "Fish.CannonView", "Muzzle": "./mark", "LaserPoint": "./body", "Effects": ["./body"]}],
        "children": [
            {"name": "mark", "components": [{"type": "Fish.FishAnchor"}, {"type": "Camera"}]},
            {"name": "body", "components": [
                {"type": "MeshRenderer"}, {"type": "Fish.FishColliderCircle"}, {"type": "Animator"},
                {"type": "KestoAnimation"}, {"type": "PlayableDirector"},
                {"type": "SkeletonAnimation", "animationName": "swim", "loop": true, "timeScale": 2},
                {"type": "Fish.FishSkelraIced", "NormalTexture": null, "IcedTexture": null}]}]})");
    const auto view = fish->GetComponent<FishView>();
    // The template gives the kind by name, and the loader has to turn it into the enum's value.
    EXPECT_EQ(static_cast<int>(view->MadeType), 3);
    // The field is declared as the base collider, yet it must take the circle that sits on the
    // body.
    EXPECT_TRUE(view->Collider.Cast<FishColliderCircle>());
    EXPECT_EQ(view->Adapter->TurnAngles.y, 180);
    EXPECT_EQ(view->SkeletonAnimations.at(0)->AnimationName, "swim");
    // This is 2^53 + 1, the first whole number that a double cannot hold. An id read by way of a
    // double would come out as 9007199254740992.
    EXPECT_EQ(fish->GetComponent<FishDubug>()->PathVirtualId, 9007199254740993);
    EXPECT_EQ(fish->GetComponent<CannonView>()->Muzzle->Name(), "mark");
}

TEST(FishComponents, AFishFreezesLateInItsFirstSecondAndAtOnceAfterIt) {
    // Two material slots, so that a change to the first slot alone would be caught by the counts
    // of 2 below.
    const auto iced = Support::Instantiate(R"({"components": [
        {"type": "MeshRenderer", "materials": [{}, {}]}, {"type": "Fish.FishSkelraIced"}]})")
                          ->GetComponent<FishSkelraIced>();
    iced->NormalTexture = std::make_shared<Texture2D>(Vector2Int(1));
    iced->IcedTexture = std::make_shared<Texture2D>(Vector2Int(1));
    const auto renderer = iced->GetComponent<MeshRenderer>();
    const auto shared = renderer->SharedMaterial();
    // Counts the slots whose main texture is the given one; the lambda is the projection that
    // std::ranges::count applies to each material.
    const auto slotsShowing = [&](const auto& texture) {
        return std::ranges::count(renderer->SharedMaterials(), texture,
                                  [](const auto& material) { return material->GetTexture("_MainTex"); });
    };

    // The first request is held back: 0.2 seconds later nothing shows. The second request replaces
    // it without starting the wait again, so the normal texture appears by 0.3.
    iced->SetFrozen(true);
    StepFrames(2, 0.1);
    EXPECT_EQ(slotsShowing(iced->IcedTexture), 0);
    iced->SetFrozen(false);
    StepFrames(1, 0.1);
    EXPECT_EQ(slotsShowing(iced->NormalTexture), 2) << "the first call shows what was asked for last";

    // Brings the total to 1.1 seconds, past the first second, so that the next request takes
    // effect without a frame in between.
    StepFrames(8, 0.1);
    iced->SetFrozen(true);
    EXPECT_EQ(slotsShowing(iced->IcedTexture), 2);
    // This material was fetched before any change. It must keep its texture, because other
    // renderers may use it too; the swap belongs on the renderer's own copies.
    EXPECT_EQ(shared->GetTexture("_MainTex"), Texture2D::White());
}

TEST(FishComponents, AnimationEventsReachTheCallbacksThatAreSet) {
    const auto hooks = Support::Instantiate(R"({"components": [{"type": "Fish.AnimationCallback"},
        {"type": "Animator", "controller": {"states": [{"clip": {"loop": true, "events": [
            {"time": 0.1, "function": "OnAnimationCallback1"}, {"time": 0.2, "function": "OnAnimationCallback2"},
            {"time": 0.3, "function": "OnAnimationCallback3"}, {"time": 0.4, "function": "OnAnimationCallback4"},
            {"time": 0.5, "function": "OnAnimationCallback5"}]}}]}}]})")
                           ->GetComponent<AnimationCallback>();
    const Support::LogCapture log;
    // A whole pass with no callbacks set: the events still arrive and must be ignored without a
    // log line.
    StepFrames(4, 0.25);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());

    std::string calls;
    hooks->SetCallback1([&] { calls += '1'; });
    hooks->SetCallback2([&] { calls += '2'; });
    hooks->SetCallback3([&] { calls += '3'; });
    hooks->SetCallback4([&] { calls += '4'; });
    hooks->SetCallback5([&] { calls += '5'; });
    // The clip loops, so a second pass fires the events again. A frame of 0.25 covers the events
    // at 0.1 and 0.2 together, and they still have to arrive in order of time.
    StepFrames(4, 0.25);
    EXPECT_EQ(calls, "12345");
}

TEST(FishComponents, AShortDragBeginsButDoesNotEnd) {
    const auto detector = Support::Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "Fish.ScrollDetector"}]}]})")
                              ->GetComponentInChildren<ScrollDetector>();
    std::string calls;
    detector->SetBegainDragCallback([&] { calls += "begin "; });
    detector->SetEndDragCallback([&] { calls += "end "; });
    // Both drags cover the same 60 units, so it is the time held that decides. After 0.03 seconds
    // the release brings no end callback, after 0.2 it does.
    for (const double seconds : {0.03, 0.2}) {
        Support::PressPointer({640, 360});
        Support::MovePointer({700, 360});
        StepFrames(1, seconds);
        Support::ReleasePointer();
    }
    EXPECT_EQ(calls, "begin begin end ");
}

}  // namespace
