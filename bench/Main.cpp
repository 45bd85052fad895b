/*
 * Parses the benchmark flags, loads the settings, runs the chosen benchmarks and then shuts the
 * frames down.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Settings.h"
#include "engine/scene/Frame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    Engine::Settings::Load();
    benchmark::RunSpecifiedBenchmarks();
    Engine::Frame::Shutdown();
    return 0;
}
