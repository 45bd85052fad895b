#include "app/MainLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "engine/base/Application.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

/// For when no target is set and the display does not hold the loop back.
constexpr int FallbackFrameRate = 60;

std::atomic<bool> signalled = false;

Clock::duration FramePeriod() {
    const int target = Application::TargetFrameRate();
    return Clock::duration(std::chrono::seconds(1)) / (target > 0 ? target : FallbackFrameRate);
}

}  // namespace

void InstallSignalHandlers() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { signalled = true; });
    }
    std::signal(SIGPIPE, SIG_IGN);
}

int RunMainLoop(Window& window) {
    auto lastFrame = Clock::now();
    auto due = lastFrame;
    while (!Application::RequestedExitCode()) {
        // A late frame moves the schedule, so that it is not followed by a burst.
        due = std::max(due + FramePeriod(), Clock::now());
        std::this_thread::sleep_until(due);

        window.Poll();
        if (signalled) Application::Quit();
        if (Frame::IsPaused() && !Application::RunInBackground()) continue;

        const auto now = Clock::now();
        Frame::Step(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
    }
    return *Application::RequestedExitCode();
}
