#pragma once

#include "engine/gfx/Camera.h"

/// The pointer is the mouse with its left button. An event goes to the first object, from the graphic under the
/// pointer upwards, that has enabled components with its interface; entering and leaving go to all on the way.
namespace Engine {

/// Positions are in pixels of the screen.
struct PointerEventData {
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.
    Vector2 PressPosition;
    float ScrollNotches = 0;
    Ref<SceneObject> Hovered;  ///< The object of the graphic under the pointer.
    Ref<Camera> PressCamera;   ///< Of the canvas that was last pressed; null for one over the screen.
};

struct IPointerEnterHandler {
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

struct IPointerExitHandler {
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

struct IPointerDownHandler {
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// Goes to the object that took the press: on release, or when another object's drag takes over.
struct IPointerUpHandler {
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// A press and a release on the same object, with no other object's drag in between.
struct IPointerClickHandler {
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// A drag begins once the pressed pointer has moved some pixels.
struct IDragHandler {
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

struct IScrollHandler {
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

/// The Return key, for the object of this kind that was pressed last.
struct ISubmitHandler {
    virtual void OnSubmit(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
