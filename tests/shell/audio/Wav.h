#pragma once

#include <string>
#include <vector>

#include "engine/audio/Voice.h"

/// The bytes of a number, as a file stores it.
template <class Number>
std::string LittleEndian(Number number) {
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

/// A file in the mixer's own format, so that the samples come out as they went in.
inline std::string Wav(const std::vector<Engine::StereoSample>& samples) {
    const auto size = static_cast<uint32_t>(samples.size() * 4);
    return "RIFF" + LittleEndian(size + 36) + "WAVEfmt " + LittleEndian(16) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{2}) + LittleEndian(Engine::SampleRate) + LittleEndian(Engine::SampleRate * 4) +
           LittleEndian(int16_t{4}) + LittleEndian(int16_t{16}) + "data" + LittleEndian(size) +
           std::string(reinterpret_cast<const char*>(samples.data()), size);
}

/// Files of a few bytes that describe far more: a tag of `tagSize` bytes in a list that claims 4 GB, and over an hour
/// of sound at one sample a second.
inline std::string ClaimingWav(uint32_t tagSize) {
    return "RIFF" + LittleEndian(uint32_t{48}) + "WAVEfmt " + LittleEndian(16) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{1}) + LittleEndian(8000) + LittleEndian(8000) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{8}) + "LIST" + LittleEndian(0xFFFFFFF0u) + "INFOINAM" + LittleEndian(tagSize);
}
inline std::string SlowWav() {
    const std::string samples(4096 - 44, '\x90');
    return "RIFF" + LittleEndian(uint32_t(samples.size() + 36)) + "WAVEfmt " + LittleEndian(16) +
           LittleEndian(int16_t{1}) + LittleEndian(int16_t{1}) + LittleEndian(1) + LittleEndian(1) +
           LittleEndian(int16_t{1}) + LittleEndian(int16_t{8}) + "data" + LittleEndian(uint32_t(samples.size())) +
           samples;
}

/// A steady level, from which a test can tell which sounds are in the mix.
inline std::string SteadyWav(float level, double seconds = 1) {
    const auto value = static_cast<int16_t>(level * 32768);
    return Wav(std::vector<Engine::StereoSample>(seconds * Engine::SampleRate, {value, value}));
}
