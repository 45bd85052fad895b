#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

namespace Engine {

/// Where a player finds a video.
struct MediaLocation {
    std::string Address;                ///< A file's path, or a URL of http, https or file; or the name of `File`.
    std::shared_ptr<const Bytes> File;  ///< The whole file, where it is in memory.

    bool operator==(const MediaLocation&) const = default;
    bool IsEmpty() const { return Address.empty() && !File; }
};

}  // namespace Engine
