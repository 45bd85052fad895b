/*
 * Passes samples from a writer to the mixer through a ring, without a lock: `Write` advances only
 * `_written`, and `Read` only `_played`.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>

namespace Engine {

size_t AudioStream::Write(std::span<const StereoSample> samples) {
    const size_t start = _written;
    const size_t count = std::min(samples.size(), _ring.size() - (start - _played));
    for (size_t i = 0; i < count; ++i) {
        _ring[(start + i) % _ring.size()] = samples[i];
    }
    // Stored after the copying, so the reader never counts a sample that is not there yet.
    _written = start + count;
    return count;
}

bool AudioStream::Read(std::span<StereoSample> samples) {
    const size_t start = _played;
    const size_t count = std::min(samples.size(), _written - start);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = _ring[(start + i) % _ring.size()];
    }
    _played = start + count;
    return true;
}

}  // namespace Engine
