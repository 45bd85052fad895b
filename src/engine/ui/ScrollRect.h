#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

/// Moves its content by drags and by the wheel, and lets it glide on after a drag, but never so far that an edge of
/// the content comes into its own rectangle. A `RectMask` beside it hides the rest.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> Content;  ///< A child of its object.
    bool Horizontal = true;
    bool Vertical = true;
    bool Inertia = true;

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void MoveContent(Vector2 offset);

    std::optional<Vector2> _grip;  ///< During a drag: from the content's position to the pointer.
    Vector2 _velocity;             ///< Units a second.
    Vector2 _lastPosition;
};

}  // namespace Engine
