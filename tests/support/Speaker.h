#pragma once

#include <vector>

#include "engine/audio/Mixer.h"

namespace Support {

/// Takes the place of the sound device while it lives: sounds go on only as far as the test listens.
class Speaker {
public:
    Speaker() { Engine::Mixer::SetHasOutput(true); }
    Speaker(const Speaker&) = delete;
    ~Speaker() { Engine::Mixer::SetHasOutput(false); }

    std::vector<Engine::MixedSample> Listen(size_t samples) const {
        std::vector<Engine::MixedSample> mix(samples);
        Engine::Mixer::Mix(mix);
        return mix;
    }

    /// The left channel, once the last change of volume has settled.
    float Level() const { return Listen(Engine::SampleRate / 100).back().Left; }
};

}  // namespace Support
