/*
 * Copies a camera's picture into a colour buffer that all passes of this class share, scaled by
 * RenderScale, and can store a picture to show in place of the live one. Setup takes the sizes and
 * formats that the execution uses. A pass marked as pre-pass does only the storing, when
 * NeedCacheRT asks for it; the others fill the shared buffer, from the stored picture if
 * UseCacheRT is set and one exists. The textures and static flags are common to all instances, so
 * one pass's store serves another.
 */
#include "shell/render/pipeline/BlitPass.h"

#include "engine/scene/Screen.h"
#include "shell/core/GameLogger.h"
#include "shell/render/pipeline/KplRenderPipeline.h"

using namespace Engine;

namespace {

struct SharedTextures {
    std::shared_ptr<RenderTexture> m_ColorBufferSystem;
    std::shared_ptr<RenderTexture> m_BlitDepthRT;
    std::shared_ptr<RenderTexture> m_BlitColorRT;  ///< The stored picture.
};

SharedTextures& Shared() {
    static auto& textures = *new SharedTextures;
    return textures;
}

/// 0 for a scale that gives no size that a texture can have.
int ScaledSide(int side) {
    // A side of 1081 at a scale of 0.75 gives 810.75, so 810. The range is checked before the
    // cast, since converting a float that does not fit an int is undefined; a NaN fails the
    // comparison and gives 0.
    const float scaled = std::floor(side * BlitPass::RenderScale);
    return scaled >= 1 && scaled <= Texture::MaxSide ? static_cast<int>(scaled) : 0;
}

}  // namespace

float BlitPass::RenderScale = 1;
bool BlitPass::NeedCacheRT = false;
bool BlitPass::UseCacheRT = false;
bool BlitPass::HasValidHistory = false;

BlitPass::BlitPass(RenderPassEvent event, std::shared_ptr<Material> blitMaterial, const CameraRenderer& renderer)
    : _renderer(renderer), m_BlitMaterial(std::move(blitMaterial)) {
    InjectionPoint = event;
}

RenderTarget BlitPass::ColorBufferSystem() {
    // Both textures are null until a pass has first allocated them.
    return {Shared().m_ColorBufferSystem, Shared().m_BlitDepthRT};
}

void BlitPass::Setup(const RenderingData& renderingData) {
    m_Width = ScaledSide(Screen::Width());
    m_Height = ScaledSide(Screen::Height());
    // The stored picture has the camera target's full size, without RenderScale, and its own
    // format; the shared buffer takes the scaled screen size and the target's format.
    rtDescCache = {renderingData.TargetDescriptor.Size, TextureFormat::RgbaHalf};
    _sharedFormat = renderingData.TargetDescriptor.Format;
}

void BlitPass::ExecutePrePass(RenderContext& context) {
    // Without a material the request stays set, so a later pre-pass can still meet it.
    if (!NeedCacheRT || !HasMaterial()) return;

    auto& cache = Shared().m_BlitColorRT;
    RenderTexture::ReallocateIfNeeded(cache, rtDescCache, "cacheRt");
    cache->Filter = FilterMode::Point;
    Copy(context, _renderer.CameraTarget().Colors, cache);
    HasValidHistory = true;
    // One request stores one picture; the flag has to be set again for the next.
    NeedCacheRT = false;
}

void BlitPass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (IsPrePass) return ExecutePrePass(context);
    if (!HasMaterial()) return;

    const auto live = _renderer.CameraTarget().Colors;
    if (!AllocateSharedBuffer()) {
        return GameLogger::LogErrorFormat("bliterror {0} {1} {2}", renderingData.View->Owner().Name(),
                                          KplCameraFlags::Of(renderingData).CurrentIsUICamera, live->Name());
    }
    const auto& [buffer, depth, cache] = Shared();
    // The texture itself is tested too, because Dispose drops it without resetting
    // HasValidHistory.
    const auto& source = HasValidHistory && UseCacheRT && cache ? cache : live;
    // A camera that is itself a UI camera has drawn into the buffer already.
    if (source != buffer) Copy(context, source, buffer);
}

bool BlitPass::HasMaterial() const {
    if (m_BlitMaterial) return true;
    GameLogger::LogErrorFormat(
        "Missing {0}. {1} render pass will not execute. Check for missing reference in the renderer resources.",
        m_BlitMaterial, "BlitPass");
    return false;
}

bool BlitPass::AllocateSharedBuffer() const {
    // ScaledSide's 0 ends here, before any texture is requested, and Execute logs the failure.
    if (m_Width == 0 || m_Height == 0) return false;
    const Vector2Int size(m_Width, m_Height);
    RenderTexture::ReallocateIfNeeded(Shared().m_ColorBufferSystem, {size, _sharedFormat}, "_CameraColorAttachment");
    // Colour and depth get the same size because ColorBufferSystem hands them out as one target.
    RenderTexture::ReallocateIfNeeded(Shared().m_BlitDepthRT, {size, TextureFormat::Depth}, "_CameraDepthAttachment");
    return true;
}

void BlitPass::Copy(RenderContext& context, std::shared_ptr<Texture> source,
                    std::shared_ptr<RenderTexture> destination) const {
    context.Blit(std::move(source), std::move(destination), m_BlitMaterial.get());
}

void BlitPass::Dispose() {
    // The shared colour buffer is kept. The depth texture is allocated again by the next Execute
    // that fills the buffer.
    Shared().m_BlitDepthRT = nullptr;
    Shared().m_BlitColorRT = nullptr;
}
