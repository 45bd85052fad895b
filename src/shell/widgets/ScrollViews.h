#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/ScrollRect.h"

/// A scroll view within another, to which it hands the drags that run across its own axis.
class NestedScrollRect final : public Engine::ScrollRect,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    float dragThreshold = 5;  ///< Pixels. A shorter drag goes where the last one went.

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData&) override { _hasThePress = false; }
    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;

private:
    void Start() override { _parentScrollRect = GetParentScrollRect(); }
    void OnDisable() override;

    Engine::Ref<Engine::ScrollRect> GetParentScrollRect() const;
    bool ShouldRouteToParent(const Engine::PointerEventData& eventData) const;
    bool IsRouting() const { return _parentScrollRect && _routeToParent; }

    Engine::Ref<Engine::ScrollRect> _parentScrollRect;
    bool _routeToParent = false;
    Engine::Vector2 _lastDragPosition;
    bool _dragging = false;
    bool _hasThePress = false;
};

/// A scroll view that tells of its drags, each after it has acted on it. Presses and clicks stop at it.
class UIScrollView final : public Engine::ScrollRect,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerClickHandler {
public:
    using PointerEvent = Engine::Event<const Engine::PointerEventData&>;

    PointerEvent OnBeginDragEvent;
    PointerEvent OnDragEvent;
    PointerEvent OnEndDragEvent;

    void OnPointerDown(const Engine::PointerEventData&) override {}
    void OnPointerClick(const Engine::PointerEventData&) override {}
    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
};
