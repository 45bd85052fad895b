#pragma once

#include "shell/boot/BootState.h"

/// Fetches the agreement-version document, and has the privacy panel shown unless the user has agreed to that version.
class FsmCheckPrivacy final : public BootState {
public:
    FsmCheckPrivacy() : BootState("FsmCheckPrivacy") {}

    void OnEnter() override;

private:
    static Engine::Routine CheckPrivacy();
};
