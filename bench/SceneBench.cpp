/*
 * Measures what a frame costs when many components each do one small addition.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Time.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

class Stopwatch final : public Component {
    void Update() override { _elapsed += Time::DeltaTime(); }

    float _elapsed = 0;
};

/// One frame with that many updating components.
void SceneFrame(benchmark::State& state) {
    const auto root = SceneObject::Create("root");
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject::Create("stopwatch", root->GetTransform())->AddComponent<Stopwatch>();
    }
    // Keeps whatever the new components cost in their first frame out of the measured loop.
    Frame::Step(0.02);
    for (auto _ : state) {
        Frame::Step(1.0 / 60);
    }
    DestroyImmediate(root);
}
BENCHMARK(SceneFrame)->Arg(1000)->Arg(10000);

}  // namespace
