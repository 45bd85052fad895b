/*
 * Lets components change the pipeline asset's shadow settings while they are enabled, and
 * optionally keep the main light off. A ShadowSetting writes to the asset directly, but goes
 * through the last woken LightManager for the light. That manager keeps a list of those asking and
 * switches the light on only when the list is empty. ShadowCtrl is independent of both and sets a
 * shader pass once.
 */
#include "shell/render/lighting/Shadows.h"

#include "engine/base/Application.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

constexpr float UsualShadowDistance = 20;

Ref<LightManager> _lightManager;

bool QualityHasShadows() {
    return Fish::QualityLevelController::StoredLevel() > 1;
}

}  // namespace

void ShadowSetting::OnEnable() {
    kplAsset = KplRenderPipeline::CurrentAsset();
    if (!kplAsset) return;
    Apply();
    // This does not depend on the quality level: Apply may return early, and the light is still
    // hidden.
    if (hideMainLight && _lightManager) _lightManager->HideMainLight(this);
}

void ShadowSetting::Update() {
    // In play the asset must still be the current pipeline; while editing that is not checked.
    if (kplAsset && (!Application::IsPlaying() || (isUpdate && RenderPipeline::Current() == kplAsset))) Apply();
}

void ShadowSetting::OnDisable() {
    if (!kplAsset) return;
    // Fixed values are written, not those found on enabling. OnDestroy calls this too, and a
    // second run gives the same result.
    kplAsset->ShadowDistance = QualityHasShadows() ? UsualShadowDistance : 0;
    kplAsset->CascadeBorder = 0;
    if (hideMainLight && _lightManager) _lightManager->ShowMainLight(this);
}

void ShadowSetting::Apply() {
    if (!QualityHasShadows()) return;
    kplAsset->ShadowDistance = shadowDistance;
    kplAsset->CascadeBorder = casadeBorder;
}

Ref<LightManager> LightManager::Instance() {
    return _lightManager;
}

void LightManager::Awake() {
    _lightManager = this;
}

void LightManager::Update() {
    // Drops references that have become null, so a setting that is gone cannot hold the light off.
    // The light is touched only if something was dropped.
    if (std::erase_if(_shadowSettings, std::logical_not()) > 0) Refresh();
}

void LightManager::HideMainLight(Ref<ShadowSetting> shadowSetting) {
    if (!shadowSetting) return;
    // Each setting is listed once, so one ShowMainLight undoes any number of calls.
    if (std::ranges::count(_shadowSettings, shadowSetting) == 0) _shadowSettings.push_back(shadowSetting);
    Refresh();
}

void LightManager::ShowMainLight(Ref<ShadowSetting> shadowSetting) {
    if (!shadowSetting) return;
    // If two settings hide the light, the first to leave changes nothing and the second brings it
    // back.
    std::erase(_shadowSettings, shadowSetting);
    Refresh();
}

void LightManager::ShowMainLightForce() {
    _shadowSettings.clear();
    Refresh();
}

void LightManager::Refresh() {
    if (MainLight) MainLight->SetEnabled(_shadowSettings.empty());
}

void ShadowCtrl::Start() {
    for (const auto& skin : Owner().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        for (const auto& material : skin->SharedMaterials()) {
            if (material) material->SetPassEnabled(Shader::DefaultUnlitPass, _enabled);
        }
    }
}

ENGINE_REFLECT(ShadowSetting) {
    type.Base<Component>()
        .Field("shadowDistance", &ShadowSetting::shadowDistance)
        .Field("casadeBorder", &ShadowSetting::casadeBorder)
        .Field("isUpdate", &ShadowSetting::isUpdate)
        .Field("hideMainLight", &ShadowSetting::hideMainLight);
}

ENGINE_REFLECT(LightManager) {
    type.Base<Component>()
        .Field("MainLight", &LightManager::MainLight)
        .Method("HideMainLight", &LightManager::HideMainLight)
        .Method("ShowMainLight", &LightManager::ShowMainLight)
        .Method("ShowMainLightForce", &LightManager::ShowMainLightForce);
}

ENGINE_REFLECT(ShadowCtrl) {
    type.Base<Component>().Field("_enabled", &ShadowCtrl::_enabled);
}
