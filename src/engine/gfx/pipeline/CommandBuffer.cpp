/*
 * Records rendering operations as closures and recycles the buffers that hold them. Recording
 * touches neither the context nor the global shader state; that happens when RenderContext runs
 * the closures. They capture their arguments by copy, so shared textures and materials live at
 * least until Clear.
 */
#include "engine/gfx/pipeline/CommandBuffer.h"

namespace Engine {

namespace {

std::vector<std::unique_ptr<CommandBuffer>>& Pool() {
    // Deliberately not destroyed, so a buffer let go during static destruction still has a pool to
    // return to.
    static auto& pool = *new std::vector<std::unique_ptr<CommandBuffer>>;
    return pool;
}

}  // namespace

CommandBuffer::Pooled CommandBuffer::Get(std::string_view name) {
    if (Pool().empty()) Pool().push_back(std::make_unique<CommandBuffer>());
    // Ownership leaves the pool's slot before pop_back destroys it.
    Pooled buffer(Pool().back().release());
    Pool().pop_back();
    buffer->_name = name;
    return buffer;
}

void CommandBuffer::ReturnToPool::operator()(CommandBuffer* buffer) const {
    // Clearing now, not at the next Get, frees the captured resources while the buffer waits.
    buffer->Clear();
    Pool().emplace_back(buffer);
}

void CommandBuffer::SetRenderTarget(RenderTarget target) {
    _commands.emplace_back([=](RenderContext& context) { context.SetTarget(target); });
}

void CommandBuffer::ClearRenderTarget(std::optional<Color> color, bool depth) {
    _commands.emplace_back([=](RenderContext& context) { context.Clear(color, depth); });
}

void CommandBuffer::SetGlobalTexture(PropertyId id, std::shared_ptr<Texture> texture) {
    _commands.emplace_back([=](RenderContext&) { ShaderGlobals().SetTexture(id, texture); });
}

void CommandBuffer::SetGlobalKeyword(std::string keyword, bool enabled) {
    _commands.emplace_back([=](RenderContext&) { Shader::SetGlobalKeyword(keyword, enabled); });
}

void CommandBuffer::DrawRenderer(Ref<Renderer> renderer, std::shared_ptr<Material> material, int subMesh) {
    _commands.emplace_back([=](RenderContext& context) {
        // Checked when the command runs, since the camera is that of the executing context.
        if (!renderer || !context.CurrentCamera()) return;
        if (const auto draw = renderer->DrawOf(*context.CurrentCamera(), subMesh, material.get())) context.Draw(*draw);
    });
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                         std::shared_ptr<Material> material) {
    _commands.emplace_back([=](RenderContext& context) { context.Blit(source, destination, material.get()); });
}

}  // namespace Engine
