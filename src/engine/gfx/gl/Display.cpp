/*
 * Brings up SDL video, a window with an OpenGL ES 3 context and the device that draws with it,
 * then renders a frame whenever the draw phase calls its hook. Headless mode opens a window too,
 * on SDL's offscreen driver. `DrawFrame` lets the current pipeline render to the device; windowed
 * mode then copies the screen to the window and swaps, while headless mode waits for the GPU.
 */
#include "engine/gfx/gl/Display.h"

#include <SDL.h>

#include "engine/base/CHandle.h"
#include "engine/gfx/gl/GlDevice.h"
#include "engine/gfx/pipeline/RenderPipeline.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screen.h"

#ifdef __SANITIZE_ADDRESS__
// Once the GL driver is unloaded, the leak check can no longer see what it keeps in its globals.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace Engine {

namespace {

struct VideoSubsystem {
    explicit VideoSubsystem(Display::Mode mode) {
        const bool headless = mode == Display::Mode::Headless;
        if (headless) {
            // Hints must be set before SDL starts video. The override priority also beats a driver
            // named in the environment.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        }
        // Keeps SDL from turning SIGINT and SIGTERM into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");

        // Where there is no display, SDL may settle for a driver that shows nothing.
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
        if (started && (headless || (driver != "offscreen" && driver != "dummy"))) return;
        throw InvalidOperationError(headless ? fmt::format("Cannot draw without a display: {}", SDL_GetError())
                                             : "There is no display to open a window on; run with --headless");
    }

    VideoSubsystem(const VideoSubsystem&) = delete;
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

template <class T>
T* RequireEs3(T* made) {
    // Null is how SDL reports failure, for windows and contexts alike.
    if (made) return made;
    throw InvalidOperationError(
        fmt::format("OpenGL ES 3 is not available; install a graphics driver such as Mesa ({})", SDL_GetError()));
}

SDL_Window* OpenWindow(const std::string& title) {
    // Set before the window is made, since SDL chooses its pixel format by these attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The window needs no depth buffer, as `DrawFrame` only copies a finished picture into it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    return RequireEs3(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                                       Screen::Height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
}

}  // namespace

struct Display::State {
    State(Mode mode, const std::string& title)
        : video(mode), window(OpenWindow(title)), context(RequireEs3(SDL_GL_CreateContext(window.get()))) {}

    // The order matters: each member needs those above it. Destruction runs in reverse, so the
    // device goes while its context still exists, and video shuts down last.
    VideoSubsystem video;
    CHandle<SDL_Window, SDL_DestroyWindow> window;
    CHandle<void, SDL_GL_DeleteContext> context;
    Gl::GlDevice device;
};

Display::Display(Mode mode, const std::string& title) : _mode(mode), _state(std::make_unique<State>(mode, title)) {
    // Makes swaps wait for the display's refresh. It acts on the current context, so `State` must
    // exist by now.
    if (mode == Mode::Windowed) SDL_GL_SetSwapInterval(1);
    Frame::Hook(FramePhase::Draw).Add({this, &Display::DrawFrame});
}

Display::~Display() {
    // The hook holds `this`, so the same pair must be removed, and before `_state` is destroyed.
    Frame::Hook(FramePhase::Draw).Remove({this, &Display::DrawFrame});
}

SDL_Window& Display::Window() const {
    return *_state->window;
}

void Display::DrawFrame() {
    const auto pipeline = RenderPipeline::Current();
    pipeline->Render(_state->device);
    if (_mode == Mode::Headless) return glFinish();  // Nothing else keeps the driver from queueing frames without end.

    Vector2Int size;
    // Asked anew each frame, as the window can be resized, and in pixels, which may outnumber
    // window units on a high-density display.
    SDL_GL_GetDrawableSize(&Window(), &size.x, &size.y);
    _state->device.CopyScreenToWindow(size);
    SDL_GL_SwapWindow(&Window());
}

}  // namespace Engine
