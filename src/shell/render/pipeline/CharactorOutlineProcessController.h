#pragma once

#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

/// Offers a character's renderers to `CharactorGrabRenderFeature` while it is enabled. It switches itself off unless
/// there is a `Fish::QualityLevelController` beside it.
class CharactorOutlineProcessController final : public Engine::Component {
public:
    using List = std::vector<Engine::Ref<CharactorOutlineProcessController>>;

    std::vector<Engine::Ref<Engine::Renderer>> rendererList;
    Engine::Ref<Engine::Camera> targetCamera;  ///< The camera of a stack for which they are drawn.
    bool IsRTRender = false;                   ///< Whether they are drawn for a base camera without a stack.

    /// The enabled ones, in the order in which they were enabled.
    static List& Controllers();

private:
    void OnEnable() override;
    void OnDisable() override;
};
