#pragma once

#include "engine/ui/Controls.h"

/// Beside a toggle: switches on the checkmark's object while it is on, and a background while it is off.
class ToggleExt final : public Engine::Component {
public:
    Engine::Event<bool> OnValueChanged;  ///< Raised after the two objects have been switched.
    Engine::Ref<Engine::SceneObject> _backgroundGo;

    bool IsOn() const { return _toggle->IsOn(); }
    void SetIsOn(bool isOn) { _toggle->SetIsOn(isOn); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateToggleGraphic();
    void UpdateBackground();
    void ValueChangedEventHandler(bool isOn);

    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Ref<Engine::SceneObject> _toggleGraphic;
};
