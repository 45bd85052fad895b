#include <benchmark/benchmark.h>

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "shell/action/GActionManager.h"
#include "shell/fish/FishCollider.h"

using namespace Engine;
using namespace Fish;

namespace {

/// One step of the manager with that many objects, each moving, scaling or turning.
void ActionStep(benchmark::State& state) {
    constexpr float Endless = 1e6f;
    const auto root = SceneObject::Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        const auto action = i % 3 == 0   ? GAction::MoveBy(Endless, {1000, 0}, false)
                            : i % 3 == 1 ? GAction::ScaleTo(Endless, 2, 2, 2)
                                         : GAction::RotateBy(Endless, 360);
        GActionManager::Run(SceneObject::Create("fish", root->GetTransform()), action->Ease(EaseType::SineInOut));
    }
    GActionManager::inst().Update();
    for (auto _ : state) {
        Time::Advance(1.0 / 60);
        GActionManager::inst().Update();
    }
    GActionManager::ClearAll();
    DestroyImmediate(root);
}
BENCHMARK(ActionStep)->Arg(1000)->Arg(10000);

/// A point and a segment against a box and a circle that lie that many levels deep, with the same pose at any depth.
void HitTest(benchmark::State& state) {
    const auto root = SceneObject::Create("fish");
    auto part = root;
    for (int level = 1; level < state.range(0); ++level) {
        part = SceneObject::Create("bone", part->GetTransform());
    }
    root->GetTransform().SetLocalEulerAngles({0, 0, 30});
    root->SetActive(false);
    const auto box = part->AddComponent<FishColliderBox>();
    const auto circle = part->AddComponent<FishColliderCircle>();
    box->Size = {2, 1, 0};
    circle->Radius = 1;
    root->SetActive(true);

    const FishCollider* const shapes[] = {box.Get(), circle.Get()};
    for (auto _ : state) {
        for (const FishCollider* shape : shapes) {
            benchmark::DoNotOptimize(shape->CheckCollision({0.7f, 0.4f, 0}));
            benchmark::DoNotOptimize(shape->CheckCollision({-2, 0.3f}, {2, 0.3f}, 0.1f));
        }
    }
    DestroyImmediate(root);
}
BENCHMARK(HitTest)->Arg(1)->Arg(8);

}  // namespace
