#pragma once

#include "engine/gfx/pipeline/RenderPass.h"

/// After the opaque geometry, draws the renderers of a `CharactorOutlineProcessController` into a single-channel
/// texture of half the camera's size: the global "_CharactorGrabRT", from which shaders make outlines.
class CharactorGrabRenderFeature final : public Engine::RendererFeature {
public:
    class GrabPass final : public Engine::RenderPass {
    public:
        std::shared_ptr<Engine::Material> grabMaterial;

        void Setup(const Engine::RenderTextureDescriptor& baseDescriptor);
        /// With nothing to draw for this camera, the global texture stays as it is.
        void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;
        void Cleanup();

    private:
        Engine::RenderTextureDescriptor descriptor;
        std::shared_ptr<Engine::RenderTexture> grabRT;
    };

    std::shared_ptr<Engine::Material> grabMat;  ///< What every renderer is drawn with.

    void Create() override;
    void AddRenderPasses(Engine::CameraRenderer& renderer, Engine::RenderingData& renderingData) override;
    void Dispose(bool /*disposing*/) override { grabPass.Cleanup(); }

private:
    GrabPass grabPass;
};
