#pragma once

#include "engine/scene/Transform.h"

namespace Engine {

/// A transform with a rectangle, laid out within its parent's.
///
/// The two anchors are points of the parent's rectangle, from (0, 0) at its bottom left to (1, 1). The size is what
/// lies between them plus the size delta. The pivot is the point of the own rectangle at which the object sits, and
/// the anchored position is how far that is from the same point of the anchors' rectangle.
class RectTransform final : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 delta) { Change(_sizeDelta, delta); }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }

    /// Gives the rectangle this size, whatever the anchors.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorRect().Size()); }

    /// In its own space, where the pivot is the origin.
    const Rect& LocalRect() const { return _rect; }

private:
    void OnLocalPositionSet() override;
    void OnParentSet(bool keepWorldPose) override;

    void Change(Vector2& field, Vector2 value);
    Rect AnchorRect() const;
    Vector2 AnchorPoint() const;
    void LayOut();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _anchoredPosition;
    Rect _rect{-50, -50, 100, 100};
};

}  // namespace Engine
