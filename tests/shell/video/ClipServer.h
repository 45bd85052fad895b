#pragma once

#include "engine/base/Bytes.h"
#include "support/TestServer.h"

/// Serves one file by ranges on loopback, as badly as a test wants.
class ClipServer {
public:
    enum class Answer {
        Whole,
        Error,
        Cut,
        OneByteShort,
        OneByteLong,
        IgnoresRange,
        IgnoresRangeAndEndsEarly,
        OtherBytes,           ///< A 206 for the chunk after the one asked for.
        Encoded,              ///< Other bytes of the right length, said to be gzip.
        IgnoresRangeAndPads,  ///< A 200 with more than the file: bytes of its own, then the file.
        Trickles,             ///< Two bytes a second.
        IgnoresRangeAndTrickles,
        ChunkedOtherBytes,   ///< A 200 of no stated length, with more than the file: bytes of its own, then the file.
        UnmarkedOtherBytes,  ///< A 200 of the file's length, of other bytes, with no ETag.
    };

    /// Decides about a request for a chunk, on a thread of the server. Attempts count from 1.
    using Policy = std::function<Answer(int chunk, int attempt)>;

    /// `claimedSize`, when given, is what it says of the file's length.
    ClipServer(Engine::Bytes file, int chunkSize, Policy policy = {}, std::string claimedSize = {});
    ~ClipServer();

    std::string Url() const { return _server.Url("/clip"); }

    /// The chunks asked for so far, sorted. Size probes are left out.
    std::vector<int> Requests() const;

    /// The bytes of the file sent so far, in all answers.
    int64_t Served() const { return _served; }

    /// Answers the size probe with the whole file too, as a server does that ignores every range; or as asked.
    void IgnoreTheProbesRange(Answer answer = Answer::IgnoresRange) { _probeAnswer = answer; }

    /// From now on it serves this file instead, which a request that names the other's ETag in If-Range gets whole.
    void ChangeTo(Engine::Bytes file, std::string etag);

    /// The If-Range headers of the requests so far.
    std::vector<std::string> IfRanges() const;

    /// Sends each answer at that rate, and cuts it after so many bytes of its body, unless 0.
    void Throttle(int bytesPerSecond, int64_t cutAfter = 0);

    /// Requests for that chunk get no answer until it is released.
    void Hold(int chunk);
    void Release(int chunk);

    static constexpr char ETag[] = "\"v1\"";

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    Answer Decide(int chunk);

    const int _chunkSize;
    const Policy _policy;
    const std::string _claimedSize;

    mutable std::mutex _mutex;
    std::shared_ptr<const Engine::Bytes> _file;
    std::string _etag = ETag;
    std::vector<std::string> _ifRanges;
    std::atomic<int> _bytesPerSecond = 0;
    std::atomic<int64_t> _cutAfter = 0;
    std::condition_variable _released;
    std::multiset<int> _requests;
    std::set<int> _held;
    std::atomic<int64_t> _served = 0;
    std::atomic<Answer> _probeAnswer = Answer::Whole;
    Support::TestServer _server;
};
