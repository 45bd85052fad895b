#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Task.h"

/// The two HTTP exchanges of a streamed video. A failure is an `IoError`. Main thread only.
namespace RangeRequests {

struct RemoteFile {
    int64_t Size = 0;
    std::string Validator;  ///< The ETag, or else the date of the last change, or else empty.
};

Engine::Task<RemoteFile> Probe(std::string url);

/// Exactly `size` bytes from `start`, also from a server that ignores ranges. No more than that is ever held.
Engine::Task<Engine::Bytes> Fetch(std::string url, int64_t start, int size);

}  // namespace RangeRequests
