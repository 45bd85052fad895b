#pragma once

#include <vector>

#include "engine/audio/Voice.h"
#include "engine/scene/Asset.h"

namespace Engine {

/// A sound in memory, from any file that FFmpeg decodes. A long one is finished by a worker, so that loading music
/// does not stall a frame; a source that plays it by then waits for that.
class AudioClip final : public Asset {
public:
    /// Nobody touches `Samples` but the decoder until `IsComplete`, and nobody changes them after.
    struct Data {
        std::vector<StereoSample> Samples;
        std::atomic<bool> IsComplete = false;
    };

    /// A file that holds no sound is a `FormatError`.
    explicit AudioClip(Bytes file);

    std::shared_ptr<const Data> Sound() const { return _data; }

private:
    std::shared_ptr<Data> _data = std::make_shared<Data>();
};

}  // namespace Engine
