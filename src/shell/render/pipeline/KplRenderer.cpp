/*
 * Turns the flags of a camera into passes. A UI camera first takes the shared buffer as its
 * target, then the base class sets up, and the depth capture and the two blits are added last. The
 * blit passes are made on first use and kept, while the captured depth texture is reused from
 * camera to camera.
 */
#include "shell/render/pipeline/KplRenderer.h"

#include "engine/reflect/Reflect.h"
#include "shell/render/pipeline/KplRenderPipeline.h"

using namespace Engine;

namespace {

// One step past post-processing, so the picture is handed over with its effects applied.
constexpr RenderPassEvent HandOverPoint{static_cast<int>(RenderPassEvent::AfterRenderingPostProcessing) + 1};

}  // namespace

void KplRenderer::Setup(RenderingData& renderingData) {
    const auto flags = KplCameraFlags::Of(renderingData);
    // Comes before the base class's Setup, which thus already sees the shared buffer as the
    // target.
    if (flags.CurrentIsUICamera) AdoptSharedBuffer();
    CameraRenderer::Setup(renderingData);

    if (AssertCaptureDepthCustom(renderingData)) EnqueueDepthCapture();
    if (flags.NextIsUICamera && !renderingData.IsLastOfStack) {
        // Both passes have the same event, so only the order of these calls can put the storing
        // ahead of the copying.
        EnqueueBlit(m_BlitPassPre, renderingData);
        EnqueueBlit(m_BlitPass, renderingData);
    }
}

void KplRenderer::AdoptSharedBuffer() {
    // Where no camera has ever handed a picture over, the UI is drawn like any overlay.
    if (const RenderTarget shared = BlitPass::ColorBufferSystem(); shared.Colors) SetCameraTarget(shared);
}

bool KplRenderer::AssertCaptureDepthCustom(const RenderingData& renderingData) const {
    // EnqueueDepthCapture dereferences the depth, so a target without one has to be ruled out
    // here.
    return m_CaptureDepthCustom && KplCameraFlags::Of(renderingData).captureDepthTextureCustom && CameraTarget().Depth;
}

void KplRenderer::EnqueueDepthCapture() {
    const auto& depth = CameraTarget().Depth;
    RenderTexture::ReallocateIfNeeded(_capturedDepth, {depth->Size(), TextureFormat::RFloat}, CapturedDepthName);
    ShaderGlobals().SetTexture(CapturedDepthName, _capturedDepth);
    _captureDepthPass.m_CopyDepthMaterial = m_CustomCaptureDepthMaterial;
    _captureDepthPass.Setup(depth, _capturedDepth);
    EnqueuePass(_captureDepthPass);
}

void KplRenderer::EnqueueBlit(std::unique_ptr<BlitPass>& pass, const RenderingData& renderingData) {
    if (!pass) {
        pass = std::make_unique<BlitPass>(HandOverPoint, m_BlitMaterial, *this);
        // Told apart by the address of the member, so the argument must be the member itself. The
        // material is handed over at creation only; assigning another to m_BlitMaterial later does
        // not reach an existing pass.
        pass->IsPrePass = &pass == &m_BlitPassPre;
    }
    pass->Setup(renderingData);
    EnqueuePass(*pass);
}

void KplRenderer::Dispose() {
    CameraRenderer::Dispose();
    if (m_BlitPass) m_BlitPass->Dispose();
    // The pass shares the captured texture and would keep it alive.
    _captureDepthPass.Setup(nullptr, nullptr);
    _capturedDepth = nullptr;
}

ENGINE_REFLECT(KplRenderer) {
    type.Base<CameraRenderer>()
        .Field("m_BlitMaterial", &KplRenderer::m_BlitMaterial)
        .Field("m_CustomCaptureDepthMaterial", &KplRenderer::m_CustomCaptureDepthMaterial)
        .PrivateField("m_CaptureDepthCustom", &KplRenderer::m_CaptureDepthCustom)
        .PrivateField("m_RenderingScaleEnable", &KplRenderer::m_RenderingScaleEnable)
        .PrivateField("m_RenderingScaleCustom", &KplRenderer::m_RenderingScaleCustom)
        .Property("captureDepthCustom", &KplRenderer::captureDepthCustom)
        .Property("renderingScaleCustom", &KplRenderer::RenderingScaleCustom);
}
