/*
 * Shows or hides objects by a quality level kept in the preferences. Both components ignore the
 * arguments of their event and read the preference again, so the new level must be stored before
 * the event is sent. They use separate keys, events and scales: 0 to 3 for
 * `QualityLevelController`, 0 to 2 for `EffectView`.
 */
#include "shell/render/feeders/QualitySwitches.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Events.h"

using namespace Engine;
using Fish::QualityLevelController;

namespace {

constexpr const char* EffectQualityChange = "EVT_game_quality_change";

}  // namespace

int QualityLevelController::StoredLevel() {
    return Preferences::GetInt(KEY_FISH_QUALITY_LEVEL, 2);
}

void QualityLevelController::Awake() {
    Apply();
    // Listens until it is destroyed, not just while active: `Apply` can hide this very object,
    // which must still hear the change that shows it again.
    EventCenter::Listen(Events::QUALITY_LEVEL_CHANGE, {this, &QualityLevelController::Apply});
}

void QualityLevelController::OnDestroy() {
    EventCenter::Ignore(Events::QUALITY_LEVEL_CHANGE, {this, &QualityLevelController::Apply});
}

void QualityLevelController::Apply(const Values&) {
    // The order must follow the level numbers, lowest first: level 3 picks `UltraLevel`.
    const std::array shown = {LowLevel, MiddleLevel, HighLevel, UltraLevel};
    const int level = StoredLevel();
    // An unknown level leaves the object as it is.
    if (level >= 0 && level < std::ssize(shown)) Owner().SetActive(shown[level]);
}

void EffectView::OnEnable() {
    EventCenter::Listen(EffectQualityChange, {this, &EffectView::Apply});
}

void EffectView::OnDisable() {
    EventCenter::Ignore(EffectQualityChange, {this, &EffectView::Apply});
}

void EffectView::Apply(const Values&) {
    // With nothing stored the level is 0, which hides both parts; 1 shows only the middle part,
    // and 2 shows both.
    const int level = Preferences::GetInt(Quality_Level_Key, 0);
    if (level < 0 || level > 2) return;
    if (QualityMiddle) QualityMiddle->SetActive(level >= 1);
    if (QualityHigh) QualityHigh->SetActive(level == 2);
}

ENGINE_REFLECT(Fish::QualityLevelController) {
    type.Base<Component>()
        .Field("UltraLevel", &QualityLevelController::UltraLevel)
        .Field("HighLevel", &QualityLevelController::HighLevel)
        .Field("MiddleLevel", &QualityLevelController::MiddleLevel)
        .Field("LowLevel", &QualityLevelController::LowLevel);
}

ENGINE_REFLECT(EffectView) {
    type.Base<Component>()
        .Field("QualityMiddle", &EffectView::QualityMiddle)
        .Field("QualityHigh", &EffectView::QualityHigh);
}
