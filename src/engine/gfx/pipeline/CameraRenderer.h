#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/pipeline/RenderPass.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

/// Draws one camera at a time: what is opaque, then what is transparent, with the passes of its features in between.
class CameraRenderer : public Asset {
public:
    CameraRenderer();
    ~CameraRenderer() override;

    void AddFeature(std::shared_ptr<RendererFeature> feature);

    /// For the camera at hand. The pass must outlive its rendering. Passes at one point run in the order of arrival.
    void EnqueuePass(RenderPass& pass) { _queue.push_back(&pass); }

    /// Where the camera at hand is drawn.
    const RenderTarget& CameraTarget() const { return _target; }

    /// Draws the camera into `target`, and answers with where the picture is now.
    RenderTarget Render(RenderContext& context, RenderingData& renderingData, RenderTarget target);

    /// Frees what it and its features hold on the device. They make it again when they are next used.
    virtual void Dispose();

protected:
    /// Enqueues the passes for a camera.
    virtual void Setup(RenderingData& renderingData);

    /// From `Setup`: draws this camera, and the rest of its stack, somewhere else.
    void SetCameraTarget(RenderTarget target) { _target = std::move(target); }

private:
    ENGINE_REFLECTABLE;
    class GeometryPass;

    void SetFeatures(const std::vector<std::shared_ptr<RendererFeature>>& features);
    void Clear(RenderContext& context, const Camera& camera);
    void RunPasses(RenderContext& context, RenderingData& renderingData);

    std::vector<std::shared_ptr<RendererFeature>> _features;
    size_t _createdFeatures = 0;
    std::vector<DrawCall> _draws;
    std::unique_ptr<GeometryPass> _opaques;
    std::unique_ptr<GeometryPass> _transparents;
    std::vector<RenderPass*> _queue;
    RenderTarget _target;
};

}  // namespace Engine
