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

/// Files of a few bytes that describe far more: a tag of `tagSize` bytes in a list that claims 4 GB, and over an hour
/// of sound at one sample a second.
inline std::string ClaimingWav(uint32_t tagSize) {
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    return "RIFF" + bytes(uint32_t{48}) + "WAVEfmt " + bytes(16) + bytes(int16_t{1}) + bytes(int16_t{1}) + bytes(8000) +
           bytes(8000) + bytes(int16_t{1}) + bytes(int16_t{8}) + "LIST" + bytes(0xFFFFFFF0u) + "INFOINAM" +
           bytes(tagSize);
}
inline std::string SlowWav() {
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    const std::string samples(4096 - 44, '\x90');
    return "RIFF" + bytes(uint32_t(samples.size() + 36)) + "WAVEfmt " + bytes(16) + bytes(int16_t{1}) +
           bytes(int16_t{1}) + bytes(1) + bytes(1) + bytes(int16_t{1}) + bytes(int16_t{8}) + "data" +
           bytes(uint32_t(samples.size())) + samples;
}

/// A steady level, from which a test can tell which sounds are in the mix.
inline std::string SteadyWav(float level, double seconds = 1) {
    const auto value = static_cast<int16_t>(level * 32768);
    return Wav(std::vector<Engine::StereoSample>(seconds * Engine::SampleRate, {value, value}));
}
