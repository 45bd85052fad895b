/*
 * Keeps the screen size and the wanted cursor state in plain file-level variables that callers
 * read and set through free functions.
 */
#include "engine/scene/Screen.h"

namespace Engine {
namespace {

Vector2Int screenSize{1280, 720};
bool cursorVisible = true;
CursorLockMode cursorLockMode = CursorLockMode::None;

}  // namespace

Vector2Int Screen::Size() {
    return screenSize;
}

int Screen::Width() {
    return screenSize.x;
}

int Screen::Height() {
    return screenSize.y;
}

void Screen::SetSize(Vector2Int size) {
    // Each side is at least 1, so a size of 0 x 0 becomes 1 x 1 and can be divided by.
    screenSize = glm::max(size, 1);
}

bool Cursor::Visible() {
    return cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    cursorVisible = visible;
}

CursorLockMode Cursor::LockMode() {
    return cursorLockMode;
}

void Cursor::SetLockMode(CursorLockMode mode) {
    cursorLockMode = mode;
}

}  // namespace Engine
