#pragma once

#include <string>
#include <vector>

#include "engine/audio/Voice.h"

/// A file in the mixer's own format, so that the samples come out as they went in.
inline std::string Wav(const std::vector<Engine::StereoSample>& samples) {
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    const auto size = static_cast<uint32_t>(samples.size() * 4);
    return "RIFF" + bytes(size + 36) + "WAVEfmt " + bytes(16) + bytes(int16_t{1}) + bytes(int16_t{2}) +
           bytes(Engine::SampleRate) + bytes(Engine::SampleRate * 4) + bytes(int16_t{4}) + bytes(int16_t{16}) + "data" +
           bytes(size) + std::string(reinterpret_cast<const char*>(samples.data()), size);
}

/// A steady level, from which a test can tell which sounds are in the mix.
inline std::string SteadyWav(float level, double seconds = 1) {
    const auto value = static_cast<int16_t>(level * 32768);
    return Wav(std::vector<Engine::StereoSample>(seconds * Engine::SampleRate, {value, value}));
}
