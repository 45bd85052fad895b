#pragma once

#include <string>

/// The game logic's profiling hooks, which do nothing in this build, and the switches that go with them.
/// Main thread only.
class KelvoBridge {
public:
    static std::string TestTrackName;
    static bool BulletVisible;
    static bool FishVisible;
    static bool BossVisible;
    static bool GamePlaying;

    static void InitKelvo() {}
    static void StartOverview() {}
    static void StartGPU() {}
    static void Stop() {}
    static void Tag(const std::string& /*tag*/) {}
    static void Note(const std::string& /*note*/) {}
};
