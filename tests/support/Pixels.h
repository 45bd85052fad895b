#pragma once

#include <memory>

#include "engine/gfx/Texture.h"

namespace Support {

/// Opens the headless display, with a screen of that size; a later call only changes the size.
/// From then on every frame is drawn.
void OpenDisplay(Engine::Vector2Int size = {128, 128});

/// Steps a frame, and answers with the screen as the user would see it.
std::shared_ptr<Engine::Texture2D> DrawFrame();

std::shared_ptr<Engine::Texture2D> ReadPixels(const Engine::RenderTexture& texture);

/// How many pixels of the area differ visibly from a colour.
int CountPixelsUnlike(const Engine::Texture2D& picture, Engine::Color color, const Engine::Rect& area);

/// Called when the test ends.
void CloseDisplay();

}  // namespace Support
