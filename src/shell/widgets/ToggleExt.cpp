/*
 * Follows a toggle only between OnEnable and OnDisable, switches two objects opposite ways at each
 * change, and then passes the value on to its own listeners.
 */
#include "shell/widgets/ToggleExt.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;

void ToggleExt::Awake() {
    _toggle = GetComponent<Toggle>();
    if (_toggle && _toggle->Checkmark) _toggleGraphic = _toggle->Checkmark->Owner();
}

void ToggleExt::OnEnable() {
    _toggle->OnValueChanged.Add({this, &ToggleExt::ValueChangedEventHandler});
    // No handler ran while this was disabled, so both objects are brought up to the toggle's
    // present state here.
    UpdateToggleGraphic();
    UpdateBackground();
}

void ToggleExt::OnDisable() {
    if (_toggle) _toggle->OnValueChanged.Remove({this, &ToggleExt::ValueChangedEventHandler});
}

void ToggleExt::UpdateToggleGraphic() {
    if (_toggleGraphic) _toggleGraphic->SetActive(IsOn());
}

void ToggleExt::UpdateBackground() {
    if (_backgroundGo) _backgroundGo->SetActive(!IsOn());
}

void ToggleExt::ValueChangedEventHandler(bool isOn) {
    UpdateToggleGraphic();
    UpdateBackground();
    OnValueChanged(isOn);
}

ENGINE_REFLECT(ToggleExt) {
    type.Base<Component>().Field("_backgroundGo", &ToggleExt::_backgroundGo);
}
