#pragma once

#include <vector>

#include "engine/audio/Voice.h"

namespace Engine {

/// A voice whose samples are handed in while it plays, as a video's are. When they run out it is silent until more
/// arrive; it ends only by `Stop`. One thread writes.
class AudioStream final : public Voice {
public:
    /// Takes as many samples as there is room for, a second's worth in all, and answers how many.
    size_t Write(std::span<const StereoSample> samples);

    /// How many samples have been taken, and how many of those played, since the start.
    size_t Written() const { return _written; }
    size_t Played() const { return _played; }

private:
    bool Read(std::span<StereoSample> samples) override;

    std::vector<StereoSample> _ring = std::vector<StereoSample>(SampleRate);
    std::atomic<size_t> _written = 0;
    std::atomic<size_t> _played = 0;
};

}  // namespace Engine
