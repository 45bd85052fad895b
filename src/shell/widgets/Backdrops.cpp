/*
 * Scales a backdrop evenly to cover its canvas, and registers both widgets for reflection.
 */
#include "shell/widgets/Backdrops.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

using namespace Engine;

void Fish::UIBg::Fill() {
    RectTransform& rect = Graphic::RectOf(*this);
    const Vector2 size = rect.SizeDelta();
    if (!(size.x > 0 && size.y > 0)) return;

    const Vector2 fit = Graphic::RectOf(*Owner().GetComponentInParent<Canvas>()).LocalRect().Size() / size;
    // The larger ratio covers both sides: 100 by 100 on a canvas of 200 by 150 needs 2, not 1.5.
    const float scale = std::max(fit.x, fit.y);
    rect.SetLocalScale({scale, scale, 1});
}

ENGINE_REFLECT(UIEmptyImage) {
    type.Base<Graphic>();
}

ENGINE_REFLECT(Fish::UIBg) {
    type.Base<Component>();
}
