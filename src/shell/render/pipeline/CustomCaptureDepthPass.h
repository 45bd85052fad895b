#pragma once

#include "engine/gfx/pipeline/RenderPass.h"

/// Copies a camera's depth, once the opaque geometry has been drawn.
class CustomCaptureDepthPass final : public Engine::RenderPass {
public:
    std::shared_ptr<Engine::Material> m_CopyDepthMaterial;

    void Setup(std::shared_ptr<Engine::RenderTexture> depth, std::shared_ptr<Engine::RenderTexture> capture);
    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;

private:
    std::shared_ptr<Engine::RenderTexture> source;
    std::shared_ptr<Engine::RenderTexture> destination;
};
