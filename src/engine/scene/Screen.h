#pragma once

#include "engine/math/Vector.h"

namespace Engine {

/// The size of what the app draws to, in pixels: 1280 x 720 until the window says otherwise. Main thread only.
namespace Screen {

Vector2Int Size();
int Width();
int Height();
void SetSize(Vector2Int size);

}  // namespace Screen

enum class CursorLockMode {
    None,
    Locked,    ///< It stays where it is, and only the mouse axes move.
    Confined,  ///< It cannot leave the window.
};

/// How the mouse cursor is wanted; the window follows after each frame. Main thread only.
namespace Cursor {

bool Visible();
void SetVisible(bool visible);
CursorLockMode LockMode();
void SetLockMode(CursorLockMode mode);

}  // namespace Cursor

}  // namespace Engine
