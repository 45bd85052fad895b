#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Fades, or takes out of play, the graphics and controls at and below its object.
class CanvasGroup final : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;    ///< When off, controls are shown as disabled and do not react.
    bool BlocksRaycasts = true;  ///< When off, the pointer goes through.
};

/// Clips the graphics below its object, and their pointer events, to its rectangle.
class RectMask final : public Component {};

}  // namespace Engine
