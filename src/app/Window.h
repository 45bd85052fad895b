#pragma once

#include <optional>

#include "engine/gfx/gl/Display.h"
#include "engine/scene/Screen.h"

union SDL_Event;

/// The app's window, as the user works it: keys, mouse, size, pause and close go to the engine.
class Window {
public:
    explicit Window(bool headless);

    /// Once a frame: hands on what has happened since the last call, and makes the cursor as the engine wants it.
    void Poll();

private:
    void Handle(const SDL_Event& event);
    void FollowCursor();

    Engine::Display _display;
    std::pair<bool, Engine::CursorLockMode> _cursor{true, Engine::CursorLockMode::None};
};
