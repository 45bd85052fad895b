/*
 * Draws test frames on one headless display that the whole process shares, and reads pixels back
 * for comparison. `DrawFrame` opens the display if no test has.
 */
#include "support/Pixels.h"

#include "engine/gfx/Device.h"
#include "engine/gfx/gl/Display.h"
#include "engine/scene/Screen.h"
#include "support/Scenes.h"

namespace Support {

using namespace Engine;

namespace {

std::optional<Display> display;

}  // namespace

void OpenDisplay(Vector2Int size) {
    // Tests run side by side, and the thread sanitizer cannot follow the software driver's own threads.
    setenv("LP_NUM_THREADS", "0", 1);
    // Mesa reads its environment as the driver starts, so this comes before the display.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    Screen::SetSize(size);
    if (!display) display.emplace(Display::Mode::Headless, "Test");
}

std::shared_ptr<Texture2D> DrawFrame() {
    if (!display) OpenDisplay();
    StepFrames();
    return Device::Current()->CaptureScreen();
}

std::shared_ptr<Texture2D> ReadPixels(const RenderTexture& texture) {
    return Device::Current()->ReadPixels(texture);
}

int CountPixelsUnlike(const Texture2D& picture, Color color, const Rect& area) {
    int count = 0;
    // `Max()` lies outside: from x 10 to a maximum of 14, columns 10 to 13 count.
    for (int y = area.y; y < area.Max().y; ++y) {
        for (int x = area.x; x < area.Max().x; ++x) {
            // Channels add up: 0.04 off in both red and green makes 0.057 and counts.
            count += glm::length((picture.GetPixel(x, y) - color).ToVector()) > 0.05f;
        }
    }
    return count;
}

void CloseDisplay() {
    display.reset();
}

}  // namespace Support
