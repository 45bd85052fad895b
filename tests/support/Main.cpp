#include <gtest/gtest.h>

#include <csignal>

#include "engine/base/Settings.h"
#include "engine/math/Random.h"
#include "engine/scene/Frame.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"

/// Every test starts as the app does, with the shipped settings and an empty data folder, and ends as it does.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::signal(SIGPIPE, SIG_IGN);  // The test servers write to clients that have hung up.
    setenv("no_proxy", "*", 1);

    const Support::TempFolder data;
    Engine::Paths::SetData(data.Path());
    Engine::Settings::Load();

    Engine::Random::Seed(1);  // So that a failure can be repeated.

    const int result = RUN_ALL_TESTS();
    Engine::Frame::Shutdown();
    Support::CloseDisplay();
    return result;
}
