#pragma once

#include "app/Window.h"

/// From now on SIGINT and SIGTERM end the main loop in good order, and a peer that hangs up raises no signal.
void InstallSignalHandlers();

/// Steps frames at the target frame rate until the app is asked to quit, and answers with the exit code.
int RunMainLoop(Window& window);
