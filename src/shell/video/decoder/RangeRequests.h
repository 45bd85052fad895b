#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Task.h"
#include "shell/video/decoder/ChunkLayout.h"

/// The HTTP exchanges of a streamed video. A failure is an `IoError`.
namespace RangeRequests {

/// An answer with the whole file, held at its start until it is read. Dropping it cancels its transfer.
class HeldAnswer;

struct RemoteFile {
    int64_t Size = 0;
    std::string Validator;       ///< The ETag, or else the date of the last change, or else empty.
    bool IgnoresRanges = false;  ///< The server has answered the probe's range with the whole file.
    /// That answer, when it ignored the range: it is read as the stream, so that the file is asked for only once.
    std::shared_ptr<HeldAnswer> Answer;
};

/// Main thread only.
Engine::Task<RemoteFile> Probe(std::string url);

/// Fetches the chunks of one remote file, each exactly as it is stored: an answer for other bytes, of another length
/// or in an encoding is refused, and so is one with the whole file unless it states the probe's length and validator.
///
/// Each chunk is asked for by a range. A server that ignores ranges answers with the whole file, and that one answer
/// is then read through in order in place of further requests: each chunk that is waited for is handed over as it
/// passes, with the bytes between let go, and the answer is held while no chunk from where it has got to is waited
/// for. A chunk that it has passed is asked for again, and the answer to that takes its place. With `keep`, every
/// chunk that such an answer brings is handed to that too, on the network thread, and the answer is never held.
///
/// Main thread only. Dropping it cancels its transfers.
class ChunkSource {
public:
    /// `file` is what the probe saw. Each answer is limited by how long it stalls rather than by how long it takes, so
    /// that a slow link still brings its chunks, and one that is cut is asked for from where it stopped. The probe's
    /// own answer, when it holds the whole file, is read from its start as the first such answer.
    ///
    /// Each answer must be of the probe's version, which each request names: once one is of another, nothing more is
    /// asked for, and every fetch fails.
    ChunkSource(std::string url, ChunkLayout layout, RemoteFile file,
                std::function<void(int index, Engine::ByteView chunk)> keep = {});
    ChunkSource(const ChunkSource&) = delete;
    ChunkSource& operator=(const ChunkSource&) = delete;
    ~ChunkSource();

    /// Yields nothing, unless `evenIfKept`, for a chunk that has been handed to `keep`.
    Engine::Task<Engine::Bytes> Fetch(int index, bool evenIfKept = false);

    /// Whether the last answer with the whole file has gone by the start of the chunk.
    bool HasPassed(int index) const;

    /// Whether an answer has shown that the file on the server is no longer the probe's.
    bool HasChanged() const;

private:
    class State;
    std::shared_ptr<State> _state;
};

}  // namespace RangeRequests
