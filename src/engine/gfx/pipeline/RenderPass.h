#pragma once

#include <any>

#include "engine/gfx/Camera.h"
#include "engine/gfx/pipeline/CommandBuffer.h"

namespace Engine {

class CameraRenderer;

/// The injection points of a camera's rendering. A pass may also take a number between two of them.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

/// What the pipeline knows of one camera in one frame.
struct RenderingData {
    Ref<Camera> View;
    int StackIndex = -1;  ///< Its place in the base camera's stack; -1 for the base camera itself.
    bool IsLastOfStack = false;
    RenderTextureDescriptor TargetDescriptor;  ///< Of the base camera's target.
    std::any Extension;                        ///< Whatever a derived pipeline tells its renderers and passes.
};

/// A step in the rendering of a camera. Before each, the camera's own target and view are set again.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent InjectionPoint = RenderPassEvent::AfterRenderingOpaques;

    /// Before any pass of the camera is executed.
    virtual void OnCameraSetup(CommandBuffer&, RenderingData&) {}
    /// Right before this one is.
    virtual void Configure(CommandBuffer&, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {}
    /// After all of them.
    virtual void OnCameraCleanup(CommandBuffer&) {}

    virtual void Execute(RenderContext& context, RenderingData& renderingData) = 0;
};

/// Adds passes to a renderer. In the renderer's file it is named by its "type", with its fields.
class RendererFeature : public Asset {
public:
    /// Once, before the first `AddRenderPasses`.
    virtual void Create() = 0;
    /// For every camera that the renderer draws.
    virtual void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) = 0;
    /// When the renderer is disposed.
    virtual void Dispose(bool /*disposing*/) {}
};

}  // namespace Engine
