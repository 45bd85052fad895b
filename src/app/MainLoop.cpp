#include "app/MainLoop.h"

#include <fmt/format.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Application.h"
#include "engine/base/SignalStack.h"
#include "engine/plugins/CrashAgent.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

/// For when no target is set and the display does not hold the loop back.
constexpr int FallbackFrameRate = 60;

/// How many stop signals have come, and the last of them. Written by the signal handler.
std::atomic<int> received = 0;
std::atomic<int> lastSignal = 0;

/// Wakes the watchdog from the signal handler, which may only post to a semaphore.
sem_t arrived;

/// How many of the stop signals the main loop has taken, and whether the watchdog is to end.
std::mutex mutex;
std::condition_variable changed;
int taken = 0;
bool stopping = false;

void OnStopSignal(int signal) {
    lastSignal = signal;
    ++received;
    sem_post(&arrived);
}

void Take(int count) {
    const std::scoped_lock lock(mutex);
    taken = count;
    changed.notify_all();
}

[[noreturn]] void EndBy(int signal) {
    // Not through the log, whose lock the stuck main thread may hold.
    const std::string line =
        fmt::format("error: The app did not stop within {} s of SIG{}, so the signal ends it now\n",
                    StopSignals::StopGraceSeconds, sigabbrev_np(signal));
    std::ignore = write(STDERR_FILENO, line.data(), line.size());
    std::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);  // Only if the signal is blocked on this thread.
}

Clock::duration FramePeriod() {
    const int target = Application::TargetFrameRate();
    return Clock::duration(std::chrono::seconds(1)) / (target > 0 ? target : FallbackFrameRate);
}

}  // namespace

struct StopSignals::Watchdog {
    std::thread thread{[this] {
        const SignalStack signalStack;
        Run();
    }};

    void Run() {
        for (;;) {
            while (sem_wait(&arrived) != 0) {
            }
            std::unique_lock lock(mutex);
            const int count = received;
            const bool done = changed.wait_for(lock, std::chrono::seconds(StopGraceSeconds),
                                               [&] { return stopping || taken >= count; });
            if (stopping) return;
            if (!done) EndBy(lastSignal);
        }
    }
};

StopSignals::StopSignals() {
    CrashAgent::ReportFatalSignals();
    sem_init(&arrived, 0, 0);
    _watchdog = std::make_unique<Watchdog>();
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, OnStopSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

StopSignals::~StopSignals() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    sem_post(&arrived);
    _watchdog->thread.join();
}

int RunMainLoop(Window& window) {
    auto lastFrame = Clock::now();
    auto due = lastFrame;
    while (!Application::RequestedExitCode()) {
        // A late frame moves the schedule, so that it is not followed by a burst.
        due = std::max(due + FramePeriod(), Clock::now());
        std::this_thread::sleep_until(due);

        window.Poll();
        if (const int count = received; count != 0) {
            Application::Quit();
            Take(count);
        }
        if (Frame::IsPaused() && !Application::RunInBackground()) continue;

        const auto now = Clock::now();
        Frame::Step(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
    }
    return *Application::RequestedExitCode();
}
