#pragma once

#include "engine/scene/Input.h"
#include "support/Scenes.h"

/// Holds the keys for one frame. Their release shows in the frame after.
inline void Press(std::initializer_list<Engine::KeyCode> keys) {
    for (const auto key : keys) {
        Engine::Input::ReportKey(key, true);
    }
    Support::StepFrames();
    for (const auto key : keys) {
        Engine::Input::ReportKey(key, false);
    }
}

/// Two frames: the key is down in the first, and up in the second.
inline void Tap(Engine::KeyCode key) {
    Press({key});
    Support::StepFrames();
}
