/*
 * Makes the group's three settings available by name through reflection, and registers the mask,
 * which has no fields, as a component.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

ENGINE_REFLECT(CanvasGroup) {
    type.Base<Component>()
        .Field("alpha", &CanvasGroup::Alpha)
        .Field("interactable", &CanvasGroup::Interactable)
        .Field("blocksRaycasts", &CanvasGroup::BlocksRaycasts);
}

ENGINE_REFLECT(RectMask) {
    type.Base<Component>();
}

}  // namespace Engine
