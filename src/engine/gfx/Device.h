#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace Engine {

/// One pass of one submesh, with everything decided.
struct DeviceDraw {
    const Mesh& Geometry;
    int SubMesh;
    const Shader& Program;
    int Pass;
    uint32_t KeywordBits;
    RenderState State;
    bool Mirrored;                                     ///< Fronts run counter-clockwise.
    std::span<const PropertySheet* const> Properties;  ///< The first that has a value counts. Entries may be null.
    std::optional<Rect> Scissor;                       ///< In pixels of the target.
};

struct DeviceStatistics {
    int64_t DrawCalls = 0;
    int64_t ObjectsCreated = 0;  ///< Textures, buffers and programs.
};

/// What turns draws into pixels. There is at most one, and without it frames are stepped but not drawn.
/// Main thread only.
class Device {
public:
    /// Null when there is none.
    static Device* Current();

    Device(const Device&) = delete;
    virtual ~Device();

    /// What the window shows, as large as `Screen` says. Cameras without a target texture draw into it.
    const std::shared_ptr<RenderTexture>& ScreenTarget();

    /// Later calls draw into all of `color`. `depth` may be null.
    virtual void SetTarget(const RenderTexture& color, const RenderTexture* depth) = 0;
    virtual void Clear(std::optional<Color> color, bool depth) = 0;
    /// A faulty shader or mesh is logged once, and not drawn.
    virtual void Draw(const DeviceDraw& draw) = 0;

    /// The pixels as `Rgba8`. It waits for the drawing, and leaves the texture as the target.
    virtual std::shared_ptr<Texture2D> ReadPixels(const RenderTexture& texture) = 0;
    /// The screen as the user sees it: without transparency.
    std::shared_ptr<Texture2D> CaptureScreen();

    /// Counted since the device was made.
    virtual DeviceStatistics Statistics() const = 0;

protected:
    Device();

private:
    std::shared_ptr<RenderTexture> _screen;
};

}  // namespace Engine
