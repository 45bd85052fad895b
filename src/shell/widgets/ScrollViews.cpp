/*
 * Passes drags on from two kinds of scroll view. The nested one chooses at the start of a drag
 * whether it or the scroll view above it gets the drag, and keeps to that until the end, so that
 * one receiver sees begin, moves and end. The other scrolls first and then raises its events.
 */
#include "shell/widgets/ScrollViews.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

Ref<ScrollRect> NestedScrollRect::GetParentScrollRect() const {
    // Starts one object up, so the search cannot return this view itself.
    const SceneObject* parent = Owner().ParentObject();
    return parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
}

void NestedScrollRect::OnDisable() {
    ScrollRect::OnDisable();
    // It will not hear of the release, and would measure the next drag from this press.
    _dragging = _hasThePress = false;
}

void NestedScrollRect::OnPointerDown(const PointerEventData& eventData) {
    _hasThePress = true;
    // Another press in the middle of a drag leaves the starting point alone.
    if (!_dragging) _lastDragPosition = eventData.Position;
}

void NestedScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (_parentScrollRect) {
        // A button in the content takes the press for itself.
        if (!_hasThePress) _lastDragPosition = eventData.PressPosition;
        _dragging = true;
        // Must be settled before the call below, which already goes by it. The choice outlives the
        // drag, as a later short one falls back on it.
        _routeToParent = ShouldRouteToParent(eventData);
    }
    IsRouting() ? _parentScrollRect->OnBeginDrag(eventData) : ScrollRect::OnBeginDrag(eventData);
}

void NestedScrollRect::OnDrag(const PointerEventData& eventData) {
    IsRouting() ? _parentScrollRect->OnDrag(eventData) : ScrollRect::OnDrag(eventData);
}

void NestedScrollRect::OnEndDrag(const PointerEventData& eventData) {
    _dragging = false;
    IsRouting() ? _parentScrollRect->OnEndDrag(eventData) : ScrollRect::OnEndDrag(eventData);
}

bool NestedScrollRect::ShouldRouteToParent(const PointerEventData& eventData) const {
    const Vector2 difference = eventData.Position - _lastDragPosition;
    Log::Info(Format("ShouldRouteToParent0 dragDifference:{0} dragThreshold:{1}", difference, dragThreshold));
    if (glm::length(difference) < dragThreshold) return _routeToParent;

    Log::Info("ShouldRouteToParent1");
    // A view that scrolls both ways, or neither, has no axis to run across, and keeps the drag.
    if (Horizontal == Vertical) {
        Log::Info("ShouldRouteToParent4");
        return false;
    }
    Log::Info(Horizontal ? "ShouldRouteToParent2" : "ShouldRouteToParent3");
    const bool horizontalDrag = std::abs(difference.x) > std::abs(difference.y);
    // For a horizontal view, a drag of (3, 10) goes to the parent and (10, 3) stays. Equal parts
    // count as vertical.
    return horizontalDrag != Horizontal;
}

void UIScrollView::OnBeginDrag(const PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    OnBeginDragEvent(eventData);
}

void UIScrollView::OnDrag(const PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    OnDragEvent(eventData);
}

void UIScrollView::OnEndDrag(const PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    OnEndDragEvent(eventData);
}

ENGINE_REFLECT(NestedScrollRect) {
    type.Base<ScrollRect>().Field("dragThreshold", &NestedScrollRect::dragThreshold);
}

ENGINE_REFLECT(UIScrollView) {
    type.Base<ScrollRect>();
}
