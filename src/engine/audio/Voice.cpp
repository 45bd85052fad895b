/*
 * Adds one voice to the mix block by block, moving its gain towards the wanted volume a little
 * with each sample.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr float GlideSeconds = 0.005f;
// This is 1/240, so a swing from 0 to 1 takes 240 samples, or 5 ms.
constexpr float GainStep = 1 / (GlideSeconds * SampleRate);
constexpr float FullScale = 32768;
constexpr size_t BlockSize = 256;

}  // namespace

bool Voice::MixInto(std::span<MixedSample> mix, float masterVolume) {
    const bool isStopped = _isOver;
    const float target = isStopped ? 0 : _volume * masterVolume;
    // The first call starts at the target itself, without a fade-in.
    if (_gain < 0) _gain = target;

    while (!mix.empty()) {
        std::array<StereoSample, BlockSize> block{};
        const size_t count = std::min(mix.size(), block.size());
        const bool goesOn = Read({block.data(), count});
        for (size_t i = 0; i < count; ++i) {
            _gain = std::clamp(target, _gain - GainStep, _gain + GainStep);
            mix[i].Left += block[i].Left * _gain / FullScale;
            mix[i].Right += block[i].Right * _gain / FullScale;
        }
        // Comparing with exactly 0 works because the clamp returns the target itself once it is
        // within a step.
        if (!goesOn || (isStopped && _gain == 0)) {
            _isOver = true;
            return false;
        }
        mix = mix.subspan(count);
    }
    return true;
}

}  // namespace Engine
