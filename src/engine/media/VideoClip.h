#pragma once

#include <memory>

#include "engine/scene/Asset.h"

namespace Engine {

/// A video as an asset. Loaded from a video file, it holds that file and can be played. Written as its fields, it only
/// stands for a video of that name which lies elsewhere.
class VideoClip final : public Asset {
public:
    double Length = 0;  ///< Seconds.
    int AudioTrackCount = 0;
    std::shared_ptr<const Bytes> File = std::make_shared<Bytes>();
};

/// The media plug-in's asset: it names a video by its path or URL.
class MediaReference final : public Asset {
public:
    std::string MediaPath;
};

}  // namespace Engine
