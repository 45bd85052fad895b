#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

/// A window with an OpenGL ES 3 context. While it lives there is a `Device`, and every frame is drawn.
/// A process opens one at most, on its main thread.
class Display {
public:
    enum class Mode {
        Windowed,  ///< Resizable, and as large as `Screen` says at first.
        Headless,  ///< Needs no display server; also makes sound play in silence.
    };

    /// Without a display server or ES 3: an `InvalidOperationError` that says which.
    Display(Mode mode, const std::string& title);
    ~Display();

    SDL_Window& Window() const;

private:
    struct State;

    void DrawFrame();

    Mode _mode;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
