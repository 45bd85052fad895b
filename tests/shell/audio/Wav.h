#pragma once

#include <algorithm>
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

template <class Number>
std::string BigEndian(Number number) {
    std::string bytes = LittleEndian(number);
    std::ranges::reverse(bytes);
    return bytes;
}

/// Files of a few bytes that describe far more: a tag of `tagSize` bytes in a list that claims 4 GB, and below, over an
/// hour of sound at one sample a second.
inline std::string ClaimingWav(uint32_t tagSize) {
    return "RIFF" + LittleEndian(uint32_t{48}) + "WAVEfmt " + LittleEndian(16) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{1}) + LittleEndian(8000) + LittleEndian(8000) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{8}) + "LIST" + LittleEndian(0xFFFFFFF0u) + "INFOINAM" + LittleEndian(tagSize);
}

/// Mono samples of 8 bits at `rate`, all at a level of 1/8, of which the header may claim more than there are.
inline std::string MonoWav(int rate, uint32_t samples, uint32_t claimed = 0) {
    const uint32_t size = claimed > 0 ? claimed : samples;
    return "RIFF" + LittleEndian(size + 36) + "WAVEfmt " + LittleEndian(16) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{1}) + LittleEndian(rate) + LittleEndian(rate) + LittleEndian(int16_t{1}) +
           LittleEndian(int16_t{8}) + "data" + LittleEndian(size) + std::string(samples, '\x90');
}
inline std::string SlowWav() {
    return MonoWav(1, 4096 - 44);
}

/// As `MonoWav` at 8 kHz, in the other order of bytes, with a header that says that it holds `claimed` samples. Unlike
/// that of a WAV file, it is believed.
inline std::string ClaimingAiff(uint32_t samples, uint32_t claimed) {
    const std::string rate("\x40\x0B\xFA\0\0\0\0\0\0\0", 10);  // 8000, as a number of 80 bits
    const std::string format = BigEndian(int16_t{1}) + BigEndian(claimed) + BigEndian(int16_t{8}) + rate;
    const std::string sound = BigEndian(uint64_t{0}) + std::string(samples, '\x10');
    const std::string body =
        "AIFFCOMM" + BigEndian(uint32_t(format.size())) + format + "SSND" + BigEndian(uint32_t(sound.size())) + sound;
    return "FORM" + BigEndian(uint32_t(body.size())) + body;
}

/// A steady level, from which a test can tell which sounds are in the mix.
inline std::string SteadyWav(float level, double seconds = 1) {
    const auto value = static_cast<int16_t>(level * 32768);
    return Wav(std::vector<Engine::StereoSample>(seconds * Engine::SampleRate, {value, value}));
}
