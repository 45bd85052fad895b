/*
 * Keeps the local position, the anchored position and the rectangle in step. The setters go
 * through Change to LayOut, which derives position and rectangle from the anchors and passes a
 * changed rectangle on to the children. When the local position is set from outside, the anchored
 * position is worked back from it instead.
 */
#include "engine/scene/RectTransform.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

void RectTransform::OnLocalPositionSet() {
    _anchoredPosition = Vector2(LocalPosition()) - AnchorPoint();
}

void RectTransform::OnParentSet(bool keepWorldPose) {
    if (keepWorldPose) {
        // Solves LayOut's sum for the delta, so that the size stays the same under the new parent.
        _sizeDelta = _rect.Size() - AnchorRect().Size();
        OnLocalPositionSet();
    }
    LayOut();
}

void RectTransform::Change(Vector2& field, Vector2 value) {
    if (field == value) return;
    field = value;
    LayOut();
}

Rect RectTransform::AnchorRect() const {
    const auto parent = Parent().Cast<RectTransform>();
    const Rect outer = parent ? parent->_rect : Rect();
    return Rect::Between(outer.Min() + outer.Size() * _anchorMin, outer.Min() + outer.Size() * _anchorMax);
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect anchors = AnchorRect();
    return anchors.Min() + anchors.Size() * _pivot;
}

void RectTransform::LayOut() {
    Place(Vector3(AnchorPoint() + _anchoredPosition, LocalPosition().z));

    // In a parent 400 wide, anchors at 0.25 and 0.75 lie 200 apart, and a delta of -20 leaves 180.
    const Vector2 size = AnchorRect().Size() + _sizeDelta;
    const Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // Children take only this rectangle from their parent, so an equal one ends the walk.
    if (rect == _rect) return;
    _rect = rect;
    for (Transform* child : ChildrenInPlace()) {
        if (auto* rectChild = dynamic_cast<RectTransform*>(child)) rectChild->LayOut();
    }
}

ENGINE_REFLECT(RectTransform) {
    type.Base<Transform>()
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace Engine
