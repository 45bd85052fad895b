/*
 * The feature owns the texture and the pass borrows it, together with the renderer, anew for each
 * camera. Configure publishes the texture under its global name, and Execute fills it from the
 * camera's colours.
 */
#include "shell/render/pipeline/GrabPostTextureFeature.h"

#include "engine/gfx/pipeline/CameraRenderer.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

constexpr const char* PostTextureName = "_GrabPostTexture";

}  // namespace

void GrabPostTexturePass::PassInit(std::shared_ptr<RenderTexture> handle, const CameraRenderer& renderer) {
    _GrabPostHandle = std::move(handle);
    _renderer = &renderer;
}

void GrabPostTexturePass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) {
    cmd.SetGlobalTexture(PostTextureName, _GrabPostHandle);
}

void GrabPostTexturePass::Execute(RenderContext& context, RenderingData&) {
    if (!_GrabPostHandle) return;
    const auto cmd = CommandBuffer::Get();
    // The target is asked for only now, so the copy follows whatever target the renderer has at
    // this point, not the one it had in PassInit.
    cmd->Blit(_renderer->CameraTarget().Colors, _GrabPostHandle);
    context.ExecuteCommandBuffer(*cmd);
}

void GrabPostTextureFeature::Create() {
    SetName("GrabPostTexturePass");
    m_GrabPostTexturePass.InjectionPoint = renderEvent;
}

void GrabPostTextureFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    // A change of size can replace the texture, so the pass is given the handle again after this
    // call.
    RenderTexture::ReallocateIfNeeded(_CameraGrabHandle, {renderingData.TargetDescriptor.Size, TextureFormat::RgbaHalf},
                                      PostTextureName);
    m_GrabPostTexturePass.PassInit(_CameraGrabHandle, renderer);
    renderer.EnqueuePass(m_GrabPostTexturePass);
}

void GrabPostTextureFeature::Dispose(bool) {
    // The pass holds a share too; both must go before the texture can be freed.
    m_GrabPostTexturePass.Dispose();
    _CameraGrabHandle = nullptr;
}

ENGINE_REFLECT(GrabPostTextureFeature) {
    type.Base<Asset>().Field("renderEvent", &GrabPostTextureFeature::renderEvent);
}
