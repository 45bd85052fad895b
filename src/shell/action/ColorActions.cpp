/*
 * Fades an alpha or tints a sprite by storing a start value and a difference when the action
 * starts, and applying a share of that difference in each update. The fades leave the choice of
 * component to PreferredAlpha.
 */
#include "shell/action/ColorActions.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using namespace Engine;

namespace Fish {

void GActionOpacity::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    const float* preferred = PreferredAlpha();
    graphic = preferred ? nullptr : go->GetComponent<Graphic>();
    if (!preferred && !graphic) return;
    // From 0.8 to 0.2 the difference is -0.6, so an eased progress of 0.5 gives 0.5.
    startOpacity = preferred ? *preferred : graphic->GetColor().a;
    deltaOpacity = endOpacity - startOpacity;
}

void GActionOpacity::Update(float time) {
    const float alpha = startOpacity + Eased(time) * deltaOpacity;
    // Asked again in each update, because the component may have gone since the start.
    if (float* preferred = PreferredAlpha()) {
        *preferred = alpha;
    } else if (graphic) {
        graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    }
}

void GActionFadeTo::StartWithTarget(const Target& go) {
    // Must come before the base's start, which already calls PreferredAlpha.
    sr = go->GetComponent<SpriteRenderer>();
    GActionOpacity::StartWithTarget(go);
}

float* GActionFadeTo::PreferredAlpha() const {
    return sr ? &sr->Tint.a : nullptr;
}

void GActionCanvasGroupAlphaFadeTo::StartWithTarget(const Target& go) {
    // Looked up first for the same reason as in GActionFadeTo.
    cg = go->GetComponent<CanvasGroup>();
    GActionOpacity::StartWithTarget(go);
}

float* GActionCanvasGroupAlphaFadeTo::PreferredAlpha() const {
    return cg ? &cg->Alpha : nullptr;
}

void GActionTintTo::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    sr = go->GetComponent<SpriteRenderer>();
    if (!sr) return;
    startColor = sr->Tint;
    deltaColor = endColor - startColor;
}

void GActionTintTo::Update(float time) {
    // Uses the plain progress, without the easing of the fades.
    if (sr) sr->Tint = startColor + deltaColor * time;
}

}  // namespace Fish
