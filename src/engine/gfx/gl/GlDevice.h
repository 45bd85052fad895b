#pragma once

#include "engine/gfx/gl/GlObjects.h"

namespace Engine::Gl {

/// Draws through OpenGL ES 3. Its context must be current for as long as it lives.
class GlDevice final : public Device {
public:
    GlDevice();

    void SetTarget(const RenderTexture& color, const RenderTexture* depth) override;
    void Clear(std::optional<Color> color, bool depth) override;
    void Draw(const DeviceDraw& draw) override;
    std::shared_ptr<Texture2D> ReadPixels(const RenderTexture& texture) override;
    DeviceStatistics Statistics() const override { return {_drawCalls, Name::CountCreated()}; }

    /// Stretches the screen's picture over the window's back buffer, which has that many pixels.
    void CopyScreenToWindow(Vector2Int windowSize);

private:
    Name _framebuffer = Generate<glGenFramebuffers, glDeleteFramebuffers>();
    int64_t _drawCalls = 0;
};

}  // namespace Engine::Gl
