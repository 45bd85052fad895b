#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

/// The base of the controls: it tints a graphic while the pointer is over it, presses it, or cannot use it.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;  ///< The graphic of its own object, unless set.

    /// Also asks the canvas groups above it.
    bool IsInteractable() const;

    void OnPointerEnter(const PointerEventData&) override { _isHovered = true; }
    void OnPointerExit(const PointerEventData&) override { _isHovered = false; }
    void OnPointerDown(const PointerEventData&) override { _isPressed = true; }
    void OnPointerUp(const PointerEventData&) override { _isPressed = false; }

protected:
    void Awake() override;
    void OnDisable() override { _isHovered = _isPressed = false; }
    void LateUpdate() override;

private:
    bool _isHovered = false;
    bool _isPressed = false;
};

/// A control that a click, or the Return key after one, sets off.
class Pressable : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit(const PointerEventData& eventData) override { OnPointerClick(eventData); }

private:
    virtual void Activate() = 0;
};

class Button final : public Pressable {
public:
    Event<> OnClick;

private:
    void Activate() override { OnClick(); }
};

class Toggle final : public Pressable {
public:
    Ref<Graphic> Checkmark;  ///< Is seen while the toggle is on.
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// Raises `OnValueChanged` if that is a change.
    void SetIsOn(bool isOn);

private:
    void Activate() override { SetIsOn(!_isOn); }
    void LateUpdate() override;

    bool _isOn = false;
};

/// A value from 0 at the left to 1 at the right.
class Slider final : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> FillRect;    ///< Is anchored from the left of its parent to the value.
    Ref<RectTransform> HandleRect;  ///< Is anchored at the value.
    Event<float> OnValueChanged;

    float GetValue() const { return _value; }
    /// Clamps the value, and raises `OnValueChanged` if that is a change.
    void SetValue(float value);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void LateUpdate() override;

    float _value = 0;
};

}  // namespace Engine
