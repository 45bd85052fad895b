/*
 * Keeps the enabled lights, from which the main one is chosen on each request, and the global list
 * of lightmaps.
 */
#include "engine/gfx/Light.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

namespace {

std::vector<Ref<Light>>& EnabledLights() {
    static auto& lights = *new std::vector<Ref<Light>>;
    return lights;
}

}  // namespace

Ref<Light> Light::Main() {
    // `std::ranges::max` must not be given an empty range.
    if (EnabledLights().empty()) return nullptr;
    // Only the intensity counts, not the colour. Among equals the first enabled wins: of 1, 3 and
    // 3 it is the second light.
    return std::ranges::max(EnabledLights(), {}, [](const auto& light) { return light->Intensity; });
}

void Light::OnEnable() {
    EnabledLights().emplace_back(this);
}

void Light::OnDisable() {
    std::erase(EnabledLights(), Ref<Light>(this));
}

std::vector<LightmapData>& Lightmaps() {
    static auto& lightmaps = *new std::vector<LightmapData>;
    return lightmaps;
}

ENGINE_REFLECT(Light) {
    type.Base<Component>()
        .Field("color", &Light::LightColor)
        .Field("intensity", &Light::Intensity)
        .Field("renderingLayerMask", &Light::RenderingLayerMask);
}

}  // namespace Engine
