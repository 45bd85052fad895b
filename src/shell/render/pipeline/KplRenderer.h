#pragma once

#include "shell/render/pipeline/BlitPass.h"
#include "shell/render/pipeline/CustomCaptureDepthPass.h"

/// A renderer of `KplRenderPipeline`: it hands the picture over to the UI cameras, draws those into their shared
/// buffer, and captures the depth of the cameras that ask for it.
class KplRenderer final : public Engine::CameraRenderer {
public:
    /// The global texture that holds the captured depth in its red channel: 0 at the near plane, 1 at the far one.
    static constexpr const char* CapturedDepthName = "_CameraDepthTextureCustom";

    std::shared_ptr<Engine::Material> m_BlitMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Blit"));
    std::shared_ptr<Engine::Material> m_CustomCaptureDepthMaterial =
        std::make_shared<Engine::Material>(Engine::Shader::Find("CaptureDepth"));

    /// Without it, no camera's depth is captured.
    bool captureDepthCustom() const { return m_CaptureDepthCustom; }

    // Kept for the game logic; the renderer does not read them.
    bool RenderingScaleEnable() const { return m_RenderingScaleEnable; }
    float RenderingScaleCustom() const { return m_RenderingScaleCustom; }

    void Dispose() override;

private:
    ENGINE_REFLECTABLE;

    void Setup(Engine::RenderingData& renderingData) override;
    void AdoptSharedBuffer();
    bool AssertCaptureDepthCustom(const Engine::RenderingData& renderingData) const;
    void EnqueueDepthCapture();
    void EnqueueBlit(std::unique_ptr<BlitPass>& pass, const Engine::RenderingData& renderingData);

    bool m_CaptureDepthCustom = false;
    bool m_RenderingScaleEnable = false;
    float m_RenderingScaleCustom = 1;

    std::unique_ptr<BlitPass> m_BlitPassPre;
    std::unique_ptr<BlitPass> m_BlitPass;
    CustomCaptureDepthPass _captureDepthPass;
    std::shared_ptr<Engine::RenderTexture> _capturedDepth;
};
