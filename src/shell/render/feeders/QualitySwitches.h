#pragma once

#include "engine/scene/Component.h"

namespace Fish {

/// Shows or hides its object by the stored quality level: when it wakes, and on every "QUALITY_LEVEL_CHANGE".
class QualityLevelController final : public Engine::Component {
public:
    static constexpr const char* KEY_FISH_QUALITY_LEVEL = "KEY_FISH_QUALITY_LEVEL";

    // Whether the object is shown at each level.
    bool UltraLevel = true;
    bool HighLevel = true;
    bool MiddleLevel = true;
    bool LowLevel = true;

    /// 0 low, 1 middle, 2 high (unless the player has chosen), 3 ultra.
    static int StoredLevel();

private:
    void Awake() override;
    void OnDestroy() override;
    void Apply(const Engine::Values& args = {});
};

}  // namespace Fish

/// Switches the costlier parts of an effect by the stored effect quality: when it wakes, and while it is enabled on
/// every "EVT_game_quality_change".
class EffectView final : public Engine::Component {
public:
    static constexpr const char* Quality_Level_Key = "QUALITY_LEVEL_KEY";

    Engine::Ref<Engine::SceneObject> QualityMiddle;  ///< Shown at the qualities 1 and 2.
    Engine::Ref<Engine::SceneObject> QualityHigh;    ///< Shown at 2.

private:
    void Awake() override { Apply(); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply(const Engine::Values& args = {});
};
