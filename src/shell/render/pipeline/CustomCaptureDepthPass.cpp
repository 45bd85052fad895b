/*
 * Setup only keeps the two textures; the copy is recorded when the pass executes, with the depth
 * published as a global beforehand. Both must therefore stay set until then, and setting them to
 * null gives up the pass's share in them.
 */
#include "shell/render/pipeline/CustomCaptureDepthPass.h"

#include "engine/base/Log.h"

using namespace Engine;

void CustomCaptureDepthPass::Setup(std::shared_ptr<RenderTexture> depth, std::shared_ptr<RenderTexture> capture) {
    source = std::move(depth);
    destination = std::move(capture);
}

void CustomCaptureDepthPass::Execute(RenderContext& context, RenderingData&) {
    if (!m_CopyDepthMaterial)
        return Log::Error("Depth is not captured: the renderer has no m_CustomCaptureDepthMaterial");

    const auto cmd = CommandBuffer::Get("CustomCaptureDepth");
    cmd->SetGlobalTexture("_CameraDepthAttachment", source);
    // No target of this pipeline is multisampled, and the depth is written as a colour.
    for (const char* keyword : {"_DEPTH_MSAA_2", "_DEPTH_MSAA_4", "_DEPTH_MSAA_8", "_OUTPUT_DEPTH"}) {
        // Global keywords outlast the pass that sets them.
        cmd->SetGlobalKeyword(keyword, false);
    }
    cmd->Blit(source, destination, m_CopyDepthMaterial);
    context.ExecuteCommandBuffer(*cmd);
}
