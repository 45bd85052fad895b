#pragma once

#include <memory>

#include "app/Window.h"

/// Keeps the signals that stop the app in hand while it lives: SIGINT and SIGTERM end the main loop in good order, a
/// peer that hangs up raises no signal, and a fatal signal is reported before it ends the process. Should the main
/// loop not take a SIGINT or SIGTERM within `StopGrace`, as when a call of the game never returns, the signal ends the
/// process with its default action. Make one, on the main thread, before anything else.
class StopSignals {
public:
    static constexpr int StopGraceSeconds = 5;

    StopSignals();
    StopSignals(const StopSignals&) = delete;
    ~StopSignals();

private:
    struct Watchdog;
    std::unique_ptr<Watchdog> _watchdog;
};

/// Steps frames at the target frame rate until the app is asked to quit, and answers with the exit code.
int RunMainLoop(Window& window);
