#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/pipeline/RenderContext.h"

namespace Engine {

/// Drawing commands that are recorded now and run by `RenderContext::ExecuteCommandBuffer`. It keeps the textures and
/// materials that they name.
class CommandBuffer {
public:
    struct ReturnToPool {
        void operator()(CommandBuffer* buffer) const;
    };
    using Pooled = std::unique_ptr<CommandBuffer, ReturnToPool>;

    /// An empty buffer, which goes back to the pool when it is let go.
    static Pooled Get(std::string_view name = {});

    const std::string& Name() const { return _name; }
    void Clear() { _commands.clear(); }

    void SetRenderTarget(RenderTarget target);
    void ClearRenderTarget(std::optional<Color> color, bool depth);
    void SetGlobalTexture(PropertyId id, std::shared_ptr<Texture> texture);
    void SetGlobalKeyword(std::string keyword, bool enabled);

    /// Draws one submesh of a renderer, enabled or not, through the current camera, with all passes of `material`.
    void DrawRenderer(Ref<Renderer> renderer, std::shared_ptr<Material> material, int subMesh);
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
              std::shared_ptr<Material> material = nullptr);

private:
    friend class RenderContext;

    std::string _name;
    std::vector<std::function<void(RenderContext&)>> _commands;
};

}  // namespace Engine
