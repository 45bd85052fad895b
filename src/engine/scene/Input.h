#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle,
};
// clang-format on

/// The key of that name, as the enumeration spells it.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

/// Keys, mouse buttons and the pointer, as they stand in this frame. Main thread only.
namespace Input {

bool GetKey(KeyCode key);

/// Whether it went down, or up, since the last frame. A quick tap makes both true.
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

/// In pixels from the bottom left of the screen.
Vector2 MousePosition();

/// Movement since the last frame: "Mouse X" and "Mouse Y" in tens of pixels, "Mouse ScrollWheel" in tens of notches.
float GetAxis(std::string_view name);

/// What the window, a script or a test reports. It shows in the next frame. A change that would hide an earlier one
/// of the same frame, such as a second press, or a move after a press, waits for the frame after.
void ReportKey(KeyCode key, bool down);
void ReportMouseMove(Vector2 position);
void ReportScroll(float notches);

/// The same with the movement given apart, as for a locked cursor, which stays where it is.
void ReportMouseMove(Vector2 position, Vector2 movement);

/// Takes in the reports. The frame calls it.
void BeginFrame();

}  // namespace Input

}  // namespace Engine
