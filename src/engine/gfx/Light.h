#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightmapBakeType { Realtime, Mixed, Baked };
enum class MixedLightingMode { IndirectOnly, Subtractive, Shadowmask };

/// How a light has gone into lightmaps.
struct LightBakingOutput {
    int ProbeOcclusionLightIndex = -1;
    int OcclusionMaskChannel = -1;
    LightmapBakeType BakeType = LightmapBakeType::Realtime;
    MixedLightingMode MixedMode = MixedLightingMode::IndirectOnly;
    bool IsBaked = false;
};

/// A light from far away, along +Z of its transform. Shaders get the main one as "_MainLightDirection" (towards the
/// light) and "_MainLightColor".
class Light final : public Component {
public:
    Color LightColor = Color::White();
    float Intensity = 1;
    int32_t RenderingLayerMask = 1;
    LightBakingOutput BakingOutput;

    /// The brightest enabled one, or null.
    static Ref<Light> Main();

private:
    void OnEnable() override;
    void OnDisable() override;
};

struct LightmapData {
    std::shared_ptr<Texture2D> LightmapColor;
    std::shared_ptr<Texture2D> LightmapDir;
    std::shared_ptr<Texture2D> ShadowMask;
};

/// The global list that `Renderer::LightmapIndex` points into. Main thread only.
std::vector<LightmapData>& Lightmaps();

}  // namespace Engine
