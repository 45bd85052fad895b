#pragma once

#include "engine/base/Application.h"
#include "engine/base/Time.h"

/// The clock of effects that also run as a preview: game time while playing, and real time while editing.
inline double EffectTime() {
    return Engine::Application::IsPlaying() ? Engine::Time::GameTime() : Engine::Time::RealTime();
}
