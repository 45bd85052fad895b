/*
 * Decides in two steps what ends up in the mask. Setup of a camera enqueues the one pass as long
 * as the controller list has entries; when the pass runs, it looks for a controller that matches
 * the camera and draws that one's renderers, or leaves without touching the texture. The material
 * reaches the pass in Create and is dropped again by Cleanup, so after a Dispose nothing is drawn
 * until Create has run once more.
 */
#include "shell/render/pipeline/CharactorGrabRenderFeature.h"

#include "engine/gfx/pipeline/CameraRenderer.h"
#include "engine/reflect/Reflect.h"
#include "shell/render/pipeline/CharactorOutlineProcessController.h"

using namespace Engine;

namespace {

constexpr const char* TextureName = "_CharactorGrabRT";

// The first match wins, so a second controller for the same camera is passed over. The span views
// the controller's own vector, which must not change while the caller walks it.
std::span<const Ref<Renderer>> RendererListFor(const Ref<Camera>& camera) {
    const bool isInStack = camera->RenderType == CameraRenderType::Overlay || !camera->Stack.empty();
    for (const auto& controller : CharactorOutlineProcessController::Controllers()) {
        if (!controller) continue;
        if (isInStack ? controller->targetCamera == camera : controller->IsRTRender) return controller->rendererList;
    }
    return {};
}

}  // namespace

void CharactorGrabRenderFeature::Create() {
    grabPass.InjectionPoint = RenderPassEvent::AfterRenderingOpaques;
    grabPass.grabMaterial = grabMat;
}

void CharactorGrabRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    if (CharactorOutlineProcessController::Controllers().empty()) return;
    grabPass.Setup(renderingData.TargetDescriptor);
    renderer.EnqueuePass(grabPass);
}

void CharactorGrabRenderFeature::GrabPass::Setup(const RenderTextureDescriptor& baseDescriptor) {
    // Integer halves: 1920x1080 gives 960x540. A side of 1 would become 0, so it is held at 1.
    descriptor = {glm::max(baseDescriptor.Size / 2, 1), TextureFormat::R8};
}

void CharactorGrabRenderFeature::GrabPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const auto rendererList = RendererListFor(renderingData.View);
    if (rendererList.empty() || !grabMaterial) return;

    const auto cmd = CommandBuffer::Get("CharactorGrabRT");
    RenderTexture::ReallocateIfNeeded(grabRT, descriptor, TextureName);
    cmd->SetRenderTarget(grabRT);
    cmd->ClearRenderTarget(Color::Clear(), true);
    for (const auto& renderer : rendererList) {
        // The test of the reference sits in the loop condition, so an empty entry in the list gets
        // no draws and the next one follows.
        for (int subMesh = 0; renderer && subMesh < std::ssize(renderer->SharedMaterials()); ++subMesh) {
            cmd->DrawRenderer(renderer, grabMaterial, subMesh);
        }
    }
    ShaderGlobals().SetTexture(TextureName, grabRT);
    context.ExecuteCommandBuffer(*cmd);
}

void CharactorGrabRenderFeature::GrabPass::Cleanup() {
    // Another instance may have published its own texture since, and that one has to stay.
    if (ShaderGlobals().GetTexture(TextureName) == grabRT) ShaderGlobals().SetTexture(TextureName, nullptr);
    grabRT = nullptr;
    grabMaterial = nullptr;
}

ENGINE_REFLECT(CharactorGrabRenderFeature) {
    type.Base<Asset>().Field("grabMat", &CharactorGrabRenderFeature::grabMat);
}
