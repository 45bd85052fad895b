/*
 * Merges a template's baked lightmaps into the global list and takes them out again. RebuildLight
 * recognises a further copy by finding the first colour texture in the list already, so the
 * textures are added once and shared. UnloadLightmaps detaches this copy's renderers and then
 * removes each slot that no renderer in the scene uses. Slots are plain positions in the global
 * list, so every removal has to correct the indices of the renderers behind it.
 */
#include "shell/render/lighting/PrefabLightmap.h"

#include <ranges>

#include "engine/base/Application.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace {

bool IsSlot(int slot) {
    return slot >= 0 && slot < std::ssize(Lightmaps());
}

/// The first with that colour lightmap, or -1.
int SlotOf(const std::shared_ptr<Texture2D>& color) {
    const auto found = std::ranges::find(Lightmaps(), color, &LightmapData::LightmapColor);
    return found == Lightmaps().end() ? -1 : found - Lightmaps().begin();
}

std::shared_ptr<Texture2D> TextureAt(const PrefabLightmap::Textures& textures, int index) {
    return index >= 0 && index < std::ssize(textures) ? textures[index] : nullptr;
}

/// All renderers, the inactive ones too. The list is reused by the next call.
const std::vector<Renderer*>& SceneRenderers() {
    // The vector is allocated once and never deleted, so its capacity is kept between calls and no
    // destructor runs at exit.
    static auto& s_SceneRenderers = *new std::vector<Renderer*>;
    s_SceneRenderers.clear();
    s_SceneRenderers.reserve(256);
    for (const auto& root : Scene::Roots()) {
        for (const auto& renderer : root->GetComponentsInChildren<Renderer>(Inactive::Include)) {
            s_SceneRenderers.push_back(renderer.Get());
        }
    }
    return s_SceneRenderers;
}

void RemoveUnlessUsed(int slot) {
    const auto& renderers = SceneRenderers();
    if (std::ranges::count(renderers, slot, &Renderer::LightmapIndex) > 0) return;
    Lightmaps().erase(Lightmaps().begin() + slot);
    for (Renderer* renderer : renderers) {
        // Erasing moves the later lightmaps down by one. If slot 2 goes, renderers at 3 and 4 move
        // to 2 and 3, while those at -1 stay.
        if (renderer->LightmapIndex > slot) --renderer->LightmapIndex;
    }
}

}  // namespace

void PrefabLightmap::RebuildLight() {
    m_AppliedGlobalLightmapSlots.clear();
    if (m_RendererInfo.empty()) return;
    // Throws before any light, renderer or global lightmap is touched. It also ensures that
    // `lightmapColor` has a first texture, which the next steps read.
    RequireTextures();

    for (const auto& light : m_lights) {
        // Only the mixed mode is carried over from the light's earlier baking output.
        if (light) light->BakingOutput = {0, 0, LightmapBakeType::Mixed, light->BakingOutput.MixedMode, true};
    }

    const bool isFirstCopy = SlotOf(lightmapColor.front()) < 0;
    // Must be taken before the lists are appended. With 3 lightmaps present, a record with index 1
    // gets slot 4.
    const int base = std::ssize(Lightmaps());
    if (isFirstCopy) AppendLightmaps();
    for (const RendererInfo& info : m_RendererInfo) {
        // A further copy cannot know the base, so it searches by texture; if that finds nothing,
        // its renderer gets -1.
        const int slot = isFirstCopy ? base + info.lightmapIndex : SlotOf(info.lightMapColor);
        if (slot >= 0 && (isFirstCopy || info.renderer)) m_AppliedGlobalLightmapSlots.insert(slot);
        if (!info.renderer) continue;
        info.renderer->LightmapIndex = slot;
        info.renderer->LightmapScaleOffset = info.lightmapOffsetScale;
    }
}

void PrefabLightmap::RequireTextures() const {
    const auto hasTexture = [&](const auto& info) {
        return info.lightMapColor && TextureAt(lightmapColor, info.lightmapIndex);
    };
    if (TextureAt(lightmapColor, 0) && std::ranges::all_of(m_RendererInfo, hasTexture)) return;
    throw InvalidOperationError(
        fmt::format("PrefabLightmap on \"{}\" has a record without its texture; check lightMapColor and lightmapIndex",
                    Owner().Name()));
}

void PrefabLightmap::AppendLightmaps() const {
    for (int index = 0; index < std::ssize(lightmapColor); ++index) {
        // A shorter direction or mask list gives null for the missing textures.
        Lightmaps().push_back({lightmapColor[index], TextureAt(lightmapDir, index), TextureAt(shadowMask, index)});
    }
}

void PrefabLightmap::OnDestroy() {
    if (Application::IsPlaying()) UnloadLightmaps();
}

void PrefabLightmap::UnloadLightmaps() {
    if (m_RendererInfo.empty() || Lightmaps().empty()) return;

    // The slots must be read before the loop below sets the renderers to -1. That loop in turn
    // must run before the removal, or this copy's own renderers would count as users.
    const std::set<int> candidates = SlotsInUse();
    for (const RendererInfo& info : m_RendererInfo) {
        if (!info.renderer) continue;
        info.renderer->LightmapIndex = -1;
        info.renderer->LightmapScaleOffset = {};
    }
    // From the highest down, because a removal shifts only the slots above it. With 3 and 4,
    // removing 3 first would turn 4 into 3 and make the second number wrong.
    for (const int slot : std::views::reverse(candidates)) {
        if (Owns(slot)) RemoveUnlessUsed(slot);
    }
    m_AppliedGlobalLightmapSlots.clear();
}

std::set<int> PrefabLightmap::SlotsInUse() const {
    std::set<int> slots;
    for (const RendererInfo& info : m_RendererInfo) {
        if (info.renderer && IsSlot(info.renderer->LightmapIndex)) slots.insert(info.renderer->LightmapIndex);
    }
    // The renderers' indices come first because removals keep them up to date, whereas the
    // recorded slots are not shifted. Those serve only when no renderer has a valid index.
    return slots.empty() ? m_AppliedGlobalLightmapSlots : slots;
}

// A slot number alone proves nothing after shifts, so the colour texture there must be one of this
// component's.
bool PrefabLightmap::Owns(int slot) const {
    const auto color = IsSlot(slot) ? Lightmaps()[slot].LightmapColor : nullptr;
    return color && std::ranges::count(lightmapColor, color) > 0;
}

ENGINE_REFLECT(PrefabLightmap::RendererInfo) {
    using Info = PrefabLightmap::RendererInfo;
    type.Field("renderer", &Info::renderer)
        .Field("lightmapIndex", &Info::lightmapIndex)
        .Field("lightmapOffsetScale", &Info::lightmapOffsetScale)
        .Field("lightMapColor", &Info::lightMapColor);
}

ENGINE_REFLECT(PrefabLightmap) {
    type.Base<Component>()
        .Field("m_RendererInfo", &PrefabLightmap::m_RendererInfo)
        .Field("lightmapColor", &PrefabLightmap::lightmapColor)
        .Field("lightmapDir", &PrefabLightmap::lightmapDir)
        .Field("shadowMask", &PrefabLightmap::shadowMask)
        .Field("m_lights", &PrefabLightmap::m_lights);
}
