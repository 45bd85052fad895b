#pragma once

#include "engine/gfx/Light.h"
#include "shell/render/feeders/QualitySwitches.h"
#include "shell/render/pipeline/KplRenderPipeline.h"

/// While enabled, sets the pipeline's shadow distance and cascade border, at the high and ultra quality levels.
/// Under another pipeline than the game's it does nothing.
class ShadowSetting final : public Engine::Component {
public:
    static constexpr const char* KEY_FISH_QUALITY_LEVEL = Fish::QualityLevelController::KEY_FISH_QUALITY_LEVEL;

    float shadowDistance = 15;
    float casadeBorder = 0;
    bool isUpdate = false;       ///< Sets them again in every frame, as it always does while editing.
    bool hideMainLight = false;  ///< Has the `LightManager` keep the main light off meanwhile.

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Apply();

    std::shared_ptr<KplRenderPipeline> kplAsset;
};

/// Keeps the scene's main light off while any `ShadowSetting` asks for that.
class LightManager final : public Engine::Component {
public:
    Engine::Ref<Engine::Light> MainLight;

    /// The one that woke last, or null.
    static Engine::Ref<LightManager> Instance();

    /// Null is ignored.
    void HideMainLight(Engine::Ref<ShadowSetting> shadowSetting);
    void ShowMainLight(Engine::Ref<ShadowSetting> shadowSetting);
    /// Forgets all who have asked.
    void ShowMainLightForce();

private:
    void Awake() override;
    void Update() override;
    void Refresh();

    std::vector<Engine::Ref<ShadowSetting>> _shadowSettings;
};

/// At its start, switches the default unlit pass of the skinned meshes below it on or off. It does so in their shared
/// materials, and so for every user of those.
class ShadowCtrl final : public Engine::Component {
public:
    bool _enabled = false;

private:
    void Start() override;
};
