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

/// Exactly `size` bytes from `start` of a file of `totalSize`, also from a server that ignores ranges. No more than
/// that is ever held. An answer for other bytes, of another length or in an encoding is refused.
Engine::Task<Engine::Bytes> Fetch(std::string url, int64_t start, int size, int64_t totalSize);

}  // namespace RangeRequests
