#include "app/Window.h"

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Input.h"

using namespace Engine;

namespace {

constexpr Vector2Int SmallestSize{480, 270};

KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

KeyCode KeyOf(SDL_Keycode key) {
    static const std::map<SDL_Keycode, KeyCode> named = {
        {SDLK_SPACE, KeyCode::Space},       {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},   {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_TAB, KeyCode::Tab},           {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},    {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},  {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},      {SDLK_RALT, KeyCode::RightAlt},
    };
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    const auto found = named.find(key);
    return found == named.end() ? KeyCode::None : found->second;
}

KeyCode KeyOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::MouseLeft;
        case SDL_BUTTON_RIGHT: return KeyCode::MouseRight;
        case SDL_BUTTON_MIDDLE: return KeyCode::MouseMiddle;
        default: return KeyCode::None;
    }
}

void HandleMotion(const SDL_MouseMotionEvent& motion) {
    const Vector2 position(motion.x + 0.5f, Screen::Height() - motion.y - 0.5f);
    const bool locked = Cursor::LockMode() == CursorLockMode::Locked;
    Input::ReportMouseMove(locked ? Input::MousePosition() : position, Vector2(motion.xrel, -motion.yrel));
}

void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Screen::SetSize({event.data1, event.data2});
        case SDL_WINDOWEVENT_MINIMIZED: return Frame::SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return Frame::SetPaused(false);
    }
}

Display::Mode ChooseMode(bool headless) {
    // Without this folder there is no Wayland, and trying it would only print a complaint.
    if (!std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    return headless ? Display::Mode::Headless : Display::Mode::Windowed;
}

void OpenInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(fmt::format("No browser could be opened: {}", SDL_GetError()));
}

}  // namespace

Window::Window(bool headless) : _display(ChooseMode(headless), "Tideshell") {
    SDL_SetWindowMinimumSize(&_display.Window(), SmallestSize.x, SmallestSize.y);
    if (!headless) Application::SetUrlOpener(&OpenInBrowser);
}

void Window::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        Handle(event);
    }
    FollowCursor();
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return Input::ReportKey(KeyOf(event.key.keysym.sym), event.key.state == SDL_PRESSED);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return Input::ReportKey(KeyOfButton(event.button.button), event.button.state == SDL_PRESSED);
        case SDL_MOUSEMOTION: return HandleMotion(event.motion);
        case SDL_MOUSEWHEEL: return Input::ReportScroll(event.wheel.preciseY);
    }
}

void Window::FollowCursor() {
    const std::pair wanted(Cursor::Visible(), Cursor::LockMode());
    if (std::exchange(_cursor, wanted) == wanted) return;

    const auto [visible, lockMode] = wanted;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(SDL_bool(lockMode == CursorLockMode::Locked));
    SDL_SetWindowMouseGrab(&_display.Window(), SDL_bool(lockMode == CursorLockMode::Confined));
}
