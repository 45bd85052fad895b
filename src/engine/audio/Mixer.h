#pragma once

#include <memory>

#include "engine/audio/Voice.h"

/// Sums the voices that are playing. An output, such as `AudioDevice`, pulls the sum; while there is none, each frame
/// pulls its own length of it and throws that away, so that sounds still run their course.
/// Main thread only, except for `Mix`.
namespace Engine::Mixer {

constexpr int MaxVoices = 32;

/// Keeps the voice until it is over. Beyond `MaxVoices`, the one with the highest `priority` number is stopped, the
/// oldest among equals; that may be the new one.
void Play(std::shared_ptr<Voice> voice, int priority);

/// From 0 to 1; scales every voice.
void SetMasterVolume(float volume);

/// Tells whether an output is calling `Mix`. Set it before the first call, and clear it after the last.
void SetHasOutput(bool hasOutput);

/// Overwrites `mix` with the next samples, on the output's thread. It neither allocates, frees nor waits.
void Mix(std::span<MixedSample> mix);

}  // namespace Engine::Mixer
