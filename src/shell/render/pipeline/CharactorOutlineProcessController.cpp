/*
 * Keeps one list for the whole process: a controller joins it on being enabled and leaves it on
 * being disabled.
 */
#include "shell/render/pipeline/CharactorOutlineProcessController.h"

#include "engine/reflect/Reflect.h"
#include "shell/render/feeders/QualitySwitches.h"

CharactorOutlineProcessController::List& CharactorOutlineProcessController::Controllers() {
    // Allocated once and never freed, so a controller disabled during static destruction still
    // finds a live list.
    static auto& controllers = *new List;
    return controllers;
}

void CharactorOutlineProcessController::OnEnable() {
    // Returns before joining, so the list holds nothing of a refused controller.
    if (!GetComponent<Fish::QualityLevelController>()) return SetEnabled(false);
    Controllers().emplace_back(this);
    // Drops references that have gone empty.
    std::erase_if(Controllers(), std::logical_not());
}

void CharactorOutlineProcessController::OnDisable() {
    std::erase(Controllers(), Engine::Ref(this));
}

ENGINE_REFLECT(CharactorOutlineProcessController) {
    type.Base<Component>()
        .Field("rendererList", &CharactorOutlineProcessController::rendererList)
        .Field("targetCamera", &CharactorOutlineProcessController::targetCamera)
        .Field("IsRTRender", &CharactorOutlineProcessController::IsRTRender);
}
