#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>

namespace Engine {

/// All sound is converted to this many stereo samples a second when it is decoded.
constexpr int SampleRate = 48000;

inline int64_t ToSamples(double seconds) {
    return std::llround(seconds * SampleRate);
}

struct StereoSample {
    int16_t Left = 0;
    int16_t Right = 0;
};

/// A sample of the mix: from -1 to 1.
struct MixedSample {
    float Left = 0;
    float Right = 0;
};

/// Into 0 to 1; what is not a number is silence.
constexpr float ClampVolume(float volume) {
    return volume > 1 ? 1 : volume > 0 ? volume : 0;
}

/// One sound in the mix, played once. The main thread steers it while the device's thread reads it.
class Voice {
public:
    virtual ~Voice() = default;

    /// From 0 to 1. A change glides for a few milliseconds, so that it does not click.
    void SetVolume(float volume) { _volume = volume; }

    /// Fades it out likewise, for good.
    void Stop() { _isOver = true; }

    /// Whether it has been stopped or has run out.
    bool IsOver() const { return _isOver; }

    /// Adds the next samples to `mix`, and answers whether there is more to hear. For the mixer.
    bool MixInto(std::span<MixedSample> mix, float masterVolume);

protected:
    /// Overwrites the front of `samples`, which are silent, and answers whether the sound goes on after them.
    /// It runs on the device's thread, so it must neither allocate nor wait.
    virtual bool Read(std::span<StereoSample> samples) = 0;

private:
    std::atomic<float> _volume = 1;
    std::atomic<bool> _isOver = false;
    float _gain = -1;  ///< Follows the volume; negative until the first sample.
};

}  // namespace Engine
