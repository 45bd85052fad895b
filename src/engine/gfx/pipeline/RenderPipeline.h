#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/gfx/pipeline/CameraRenderer.h"

namespace Engine {

/// Draws a frame: each base camera with its stack, then what lies over the screen. As an asset, its settings and its
/// renderers. Main thread only.
class RenderPipeline : public Asset {
public:
    /// The first is the default one, which also stands in for an index that is not in the list.
    std::vector<std::shared_ptr<CameraRenderer>> Renderers;

    // For the game logic to read: no shadow maps are drawn.
    float ShadowDistance = 20;
    float CascadeBorder = 0;

    /// The one that frames are drawn with: `resources/render/pipeline.json`, until another is set.
    static const std::shared_ptr<RenderPipeline>& Current();
    /// Disposes the renderers of the one before. Null goes back to the shipped one.
    static void SetCurrent(std::shared_ptr<RenderPipeline> pipeline);

    /// Raised before each camera is drawn. A listener may still change the camera.
    static Event<RenderContext&, Camera&>& BeginCameraRendering();

    /// While set, cameras take backs for fronts, as a mirrored view needs.
    static bool InvertCulling();
    static void SetInvertCulling(bool invert);

    void Render(Device& device);

protected:
    /// Before a base camera is drawn: that camera first, then the enabled overlay cameras of its stack. Destroyed
    /// cameras are dropped from the stack afterwards.
    virtual void PrepareStack(std::span<RenderingData> /*cameras*/) {}

private:
    std::vector<RenderingData> GatherStack(Camera& base);
    void RenderStack(RenderContext& context, Camera& base, const std::shared_ptr<RenderTexture>& screen);
    void RenderOverlay(RenderContext& context, const std::shared_ptr<RenderTexture>& screen);
    RenderTarget WithDepth(RenderContext& context, const std::shared_ptr<RenderTexture>& output);
    CameraRenderer& RendererOf(const Camera& camera) const;

    std::vector<DrawCall> _overlayDraws;
    std::shared_ptr<RenderTexture> _spareDepth;  ///< Lent to a camera whose texture has no depth buffer.
};

}  // namespace Engine
