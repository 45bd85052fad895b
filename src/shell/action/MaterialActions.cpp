/*
 * Fades renderers to an alpha and flashes a hit colour over materials. On start, both actions
 * record the values they find, per material slot or per sprite; each Update then computes the
 * value for its progress from that record, not from the last frame, so no error builds up.
 * Material values are written to the renderer's property block for the slot, while sprites are
 * changed through their tint.
 */
#include "shell/action/MaterialActions.h"

#include "engine/gfx/Material.h"

using namespace Engine;

namespace Fish {
namespace {

const PropertyId Alpha("_Alpha");
const PropertyId HitColor("_HitColor");
const PropertyId HitMultiple("_HitMultiple");
const PropertyId OverlayColor("_OverlayColor");
const PropertyId OverlayMultiple("_OverlayMultiple");

// The first property that the material has wins, in the order listed. A material with none of them
// gives nullopt and is left out of the blend.
std::optional<PropertyId> AlphaPropertyOf(const Material& material) {
    for (const PropertyId property : {Alpha, PropertyId("_Color"), PropertyId("_TintColor")}) {
        if (material.HasProperty(property)) return property;
    }
    return std::nullopt;
}

bool IsStandard(const Material& material) {
    const std::string& shader = material.GetShader()->Name();
    return shader == "CustomStandardV2" || shader == "FishStandard";
}

// Changes the material itself, while the fading alpha goes to a property block. Only the shaders
// named in IsStandard get this treatment.
void MakeTransparent(Material& material) {
    constexpr float TransparentMode = 3;
    material.SetOverrideTag("RenderType", "Transparent");
    material.SetFloat("_Mode", TransparentMode);
    material.SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    material.SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    material.SetKeyword("_ALPHATEST_ON", false);
    material.SetKeyword("_ALPHABLEND_ON", false);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", true);
    material.SetRenderQueue(RenderQueue::Transparent);
}

}  // namespace

void GActionBlendTo::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    // The lists are emptied because a repeated action is started more than once, and old records
    // would otherwise be applied again.
    MeshRenderers.clear();
    SpriteRenderers.clear();
    for (const auto& renderer : go->GetComponentsInChildren<Renderer>()) {
        // The choice is made once, at the start: a renderer that is enabled later doesn't join the
        // blend.
        if (!renderer->Enabled()) continue;
        if (const auto sprite = renderer.Cast<SpriteRenderer>()) {
            SpriteRenderers.emplace_back(sprite, PropertiesValue{sprite->Tint.a, sprite->Tint});
        } else {
            AddMaterialsOf(*renderer);
        }
    }
}

void GActionBlendTo::AddMaterialsOf(Renderer& renderer) {
    const MaterialList& materials = renderer.Materials();
    for (int slot = 0; slot < std::ssize(materials); ++slot) {
        const auto& material = materials[slot];
        // Skips empty slots and a material that an earlier slot already holds. For the materials
        // A, B, A, the search at slot 2 finds A at 0, so slots 0 and 1 are recorded.
        if (!material || std::ranges::find(materials, material) < materials.begin() + slot) continue;
        const auto property = AlphaPropertyOf(*material);
        if (!property) continue;

        const Color color = material->GetColor(*property);
        // "_Alpha" is a float of its own, whereas the other two properties carry the alpha inside
        // a colour.
        const float alpha = *property == Alpha ? material->GetFloat(Alpha) : color.a;
        MeshRenderers.push_back({renderer, slot, *property, {alpha, color}});
        if (IsStandard(*material)) MakeTransparent(*material);
    }
}

void GActionBlendTo::Update(float time) {
    for (const auto& [renderer, slot, property, value] : MeshRenderers) {
        // The renderer may have been destroyed, or given fewer materials, since the start.
        if (!renderer || slot >= std::ssize(renderer->SharedMaterials())) continue;
        const float alpha = Lerp(value.startAlpha, endAlpha, time);
        if (property == Alpha) {
            renderer->PropertyBlock(slot).SetFloat(property, alpha);
        } else {
            renderer->PropertyBlock(slot).SetColor(property, value.color.WithAlpha(alpha));
        }
    }
    for (const auto& [sprite, value] : SpriteRenderers) {
        // Red, green and blue come from the recorded tint, so a colour set by other code during
        // the blend is overwritten.
        if (sprite) sprite->Tint = value.color.WithAlpha(Lerp(value.startAlpha, endAlpha, time));
    }
}

void GActionFlash::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    matDic.clear();
    renderer = go->GetComponent<Renderer>();
    // With no renderer the list stays empty, so Update has nothing to loop over and never reaches
    // the null renderer.
    if (!renderer) return;

    const MaterialList& materials = renderer->Materials();
    for (int slot = 0; slot < std::ssize(materials); ++slot) {
        const auto& material = materials[slot];
        if (!material || !material->HasProperty(HitColor) || !material->HasProperty(HitMultiple)) continue;
        matDic.push_back({
            .hitColor = material->GetColor(HitColor),
            .hitMultiple = material->GetFloat(HitMultiple),
            .srcMultipleValue = material->GetFloat("_HitColorChannel") == 0 ? 0.0f : 1.0f,
            .srcColor = material->GetColor(OverlayColor),
            .MatIndex = slot,
        });
    }
}

void GActionFlash::Update(float time) {
    // Goes from first to peak in the first half and from peak to last in the second. A multiple
    // that starts at 0 and peaks at 2 is 1 at progress 0.25, 2 at 0.5 and 1 again at 0.75.
    const auto through = [time](auto first, auto peak, auto last) {
        return time < 0.5f ? Lerp(first, peak, 2 * time) : Lerp(peak, last, 2 * time - 1);
    };
    for (const hitEffectInfo& info : matDic) {
        MaterialPropertyBlock& block = renderer->PropertyBlock(info.MatIndex);
        // The colour ends at white, not at the one it started from, while the multiple returns to
        // its starting value.
        block.SetColor(OverlayColor, through(info.srcColor, info.hitColor, Color::White()));
        block.SetFloat(OverlayMultiple, through(info.srcMultipleValue, info.hitMultiple, info.srcMultipleValue));
    }
}

}  // namespace Fish
