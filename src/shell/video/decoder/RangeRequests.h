#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Task.h"
#include "shell/video/decoder/ChunkLayout.h"

/// The two HTTP exchanges of a streamed video. A failure is an `IoError`. Main thread only.
namespace RangeRequests {

struct RemoteFile {
    int64_t Size = 0;
    std::string Validator;  ///< The ETag, or else the date of the last change, or else empty.
};

Engine::Task<RemoteFile> Probe(std::string url);

/// Where an answer that holds the whole file, to a request for a range, is read through once: each of its chunks in
/// turn is handed to `Keep` on the network thread, whatever chunk was asked for.
struct WholeFile {
    ChunkLayout Layout;
    std::function<void(int index, Engine::ByteView chunk)> Keep;
    std::atomic<bool> IsBeingRead = false;
    std::atomic<int> KeptChunks = 0;  ///< Those from the first on.
};

/// Exactly `size` bytes from `start` of a file of `totalSize`, also from a server that ignores ranges. No more than
/// that is ever held. An answer for other bytes, of another length or in an encoding is refused.
///
/// With `wholeFile`, the first answer that holds the whole file is read through into it. Others that come meanwhile
/// are left off at once, and yield nothing.
Engine::Task<Engine::Bytes> Fetch(std::string url, int64_t start, int size, int64_t totalSize,
                                  std::shared_ptr<WholeFile> wholeFile = {});

}  // namespace RangeRequests
