#pragma once

#include "engine/gfx/pipeline/RenderPass.h"

/// Copies the colours of a renderer's camera into a texture, and makes that the global "_GrabPostTexture".
class GrabPostTexturePass final : public Engine::RenderPass {
public:
    /// The renderer must outlive the frame.
    void PassInit(std::shared_ptr<Engine::RenderTexture> handle, const Engine::CameraRenderer& renderer);
    void Dispose() { _GrabPostHandle = nullptr; }

    void Configure(Engine::CommandBuffer& cmd, const Engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;

private:
    const Engine::CameraRenderer* _renderer = nullptr;
    std::shared_ptr<Engine::RenderTexture> _GrabPostHandle;
};

/// Gives shaders the rendered scene of every camera, in half floats.
class GrabPostTextureFeature final : public Engine::RendererFeature {
public:
    Engine::RenderPassEvent renderEvent = Engine::RenderPassEvent::AfterRenderingTransparents;

    void Create() override;
    void AddRenderPasses(Engine::CameraRenderer& renderer, Engine::RenderingData& renderingData) override;
    void Dispose(bool disposing) override;

private:
    GrabPostTexturePass m_GrabPostTexturePass;
    std::shared_ptr<Engine::RenderTexture> _CameraGrabHandle;
};
