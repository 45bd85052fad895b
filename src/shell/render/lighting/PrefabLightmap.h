#pragma once

#include <set>
#include <vector>

#include "engine/gfx/Light.h"
#include "engine/gfx/Renderer.h"

/// Lets a template carry its own baked lightmaps. The first copy to wake adds them to the global list, every copy
/// points its renderers at them, and they leave the list with their last user.
class PrefabLightmap final : public Engine::Component {
public:
    using Textures = std::vector<std::shared_ptr<Engine::Texture2D>>;

    struct RendererInfo {
        Engine::Ref<Engine::Renderer> renderer;
        int lightmapIndex = 0;  ///< Into the three lists below.
        Engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
        std::shared_ptr<Engine::Texture2D> lightMapColor;  ///< The same as `lightmapColor` holds at that index.
    };

    std::vector<RendererInfo> m_RendererInfo;
    Textures lightmapColor;
    Textures lightmapDir;  ///< This list and the next may be shorter.
    Textures shadowMask;
    std::vector<Engine::Ref<Engine::Light>> m_lights;  ///< Are marked as baked.

    /// A record without its texture is an `InvalidOperationError`, and nothing is changed.
    void RebuildLight();

private:
    void Awake() override { RebuildLight(); }
    void OnDestroy() override;

    void RequireTextures() const;
    void AppendLightmaps() const;
    void UnloadLightmaps();
    std::set<int> SlotsInUse() const;
    bool Owns(int slot) const;

    std::set<int> m_AppliedGlobalLightmapSlots;
};
