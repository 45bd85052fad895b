/*
 * Turns pointer events into control state, then shows that state once a frame. Handlers set flags
 * or values at once; the tints, the checkmark's opacity and the slider's anchors follow in
 * LateUpdate, where a subclass calls Selectable's version first. Clicks and drags ask
 * IsInteractable before they change a value, while hover and press are recorded regardless.
 */
#include "engine/ui/Controls.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {

constexpr Color HoveredTint{1.14f, 1.14f, 1.14f};
constexpr Color PressedTint{0.78f, 0.78f, 0.78f};
constexpr Color DisabledTint{0.7f, 0.7f, 0.7f, 0.55f};

}  // namespace

// One enabled group with its switch off, at any height, is enough to disable the control; a
// disabled group has no say.
bool Selectable::IsInteractable() const {
    for (const SceneObject* object = &Owner(); object; object = object->ParentObject()) {
        const auto* group = object->FindComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable) return false;
    }
    return Interactable;
}

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (!TargetGraphic) return;
    // Pressed wins over hovered, and disabled over both.
    const Color usable = _isPressed ? PressedTint : _isHovered ? HoveredTint : Color::White();
    TargetGraphic->StateTint = IsInteractable() ? usable : DisabledTint;
}

void Pressable::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Activate();
}

// The state is stored before the event is raised, so a handler reads the new one, and setting the
// same value again from there does not recurse.
void Toggle::SetIsOn(bool isOn) {
    if (std::exchange(_isOn, isOn) != isOn) OnValueChanged(isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Checkmark) Checkmark->StateTint.a = _isOn ? 1 : 0;
}

void Slider::SetValue(float value) {
    value = Clamp01(value);
    if (std::exchange(_value, value) != value) OnValueChanged(value);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    OnDrag(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // Anchors are shares of the parent's rectangle, so the pointer is measured there. On a track
    // from -50 to 150, a pointer at 0 gives 0.25; beyond the ends SetValue clamps.
    const auto moving = HandleRect ? HandleRect : FillRect;
    const RectTransform& track = Graphic::RectOf(moving && moving->Parent() ? *moving->Parent() : GetTransform());
    if (const auto point = ScreenPointToLocalPoint(track, eventData.Position, eventData.PressCamera)) {
        SetValue(InverseLerp(track.LocalRect().x, track.LocalRect().Max().x, point->x));
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    if (FillRect) {
        FillRect->SetAnchorMin({0, 0});
        FillRect->SetAnchorMax({_value, 1});
    }
    if (HandleRect) {
        HandleRect->SetAnchorMin({_value, HandleRect->AnchorMin().y});
        HandleRect->SetAnchorMax({_value, HandleRect->AnchorMax().y});
    }
}

ENGINE_REFLECT(Selectable) {
    type.Base<Component>()
        .Field("interactable", &Selectable::Interactable)
        .Field("targetGraphic", &Selectable::TargetGraphic);
}

ENGINE_REFLECT(Button) {
    type.Base<Selectable>();
}

ENGINE_REFLECT(Toggle) {
    type.Base<Selectable>().Field("checkmark", &Toggle::Checkmark).Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
}

ENGINE_REFLECT(Slider) {
    type.Base<Selectable>()
        .Field("fillRect", &Slider::FillRect)
        .Field("handleRect", &Slider::HandleRect)
        .Property("value", &Slider::GetValue, &Slider::SetValue);
}

}  // namespace Engine
