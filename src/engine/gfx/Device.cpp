/*
 * Holds the one current device, and the screen's render target, which is fitted to the screen's
 * size whenever it is asked for.
 */
#include "engine/gfx/Device.h"

#include "engine/base/Errors.h"
#include "engine/scene/Screen.h"

namespace Engine {

namespace {

Device* current = nullptr;

}  // namespace

Device* Device::Current() {
    return current;
}

Device::Device() {
    // Throws before `current` changes; the destructor of a half-made device does not run, so the
    // first one stays current.
    if (current) throw InvalidOperationError("There is a drawing device already");
    current = this;
}

Device::~Device() {
    current = nullptr;
}

const std::shared_ptr<RenderTexture>& Device::ScreenTarget() {
    RenderTexture::ReallocateIfNeeded(_screen, {.Size = Screen::Size(), .HasDepth = true}, "Screen");
    return _screen;
}

std::shared_ptr<Texture2D> Device::CaptureScreen() {
    const auto picture = ReadPixels(*ScreenTarget());
    const auto pixels = picture->EditPixels();
    // Alpha is the last of each pixel's four bytes: 3, 7, 11 and so on.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        pixels[alpha] = 255;
    }
    return picture;
}

}  // namespace Engine
