/*
 * Answers range requests for a file in memory and spoils the answer in the way that a policy picks
 * by chunk and attempt. Serve takes the range, asks Decide, which records the chunk and blocks
 * while it is held, then takes a snapshot of file and ETag, shapes body and headers, and leaves
 * the sending to a provider that runs on a server thread. One mutex guards the file, the ETag and
 * the lists of requests and held chunks; the rate, the cut, the probe's answer and the byte count
 * are atomics, used without it.
 */
#include "ClipServer.h"

using namespace Engine;

namespace {

constexpr size_t PieceBytes = 64 << 10;

}  // namespace

ClipServer::ClipServer(Bytes file, int chunkSize, Policy policy, std::string claimedSize)
    : _chunkSize(chunkSize),
      _policy(std::move(policy)),
      _claimedSize(std::move(claimedSize)),
      _file(std::make_shared<const Bytes>(std::move(file))) {
    // The handler uses this object's members from server threads. The server is the last member,
    // so it is destroyed before the others; keep it last. The route and the timeout are set before
    // it starts.
    _server.Get("/clip", [this](const auto& request, auto& response) { Serve(request, response); });
    _server.set_write_timeout(60);  // As long as a client may hold an answer while it has no room.
    _server.Start();
}

ClipServer::~ClipServer() {
    const std::scoped_lock lock(_mutex);
    // Lets go the threads that wait in Decide, before the server is destroyed right after this
    // body.
    _held.clear();
    _released.notify_all();
}

std::vector<int> ClipServer::Requests() const {
    const std::scoped_lock lock(_mutex);
    // Repeats are kept: a chunk 2 asked for twice appears as 2, 2.
    return {_requests.begin(), _requests.end()};
}

void ClipServer::Hold(int chunk) {
    const std::scoped_lock lock(_mutex);
    _held.insert(chunk);
}

void ClipServer::Release(int chunk) {
    const std::scoped_lock lock(_mutex);
    _held.erase(chunk);
    _released.notify_all();
}

ClipServer::Answer ClipServer::Decide(int chunk) {
    std::unique_lock lock(_mutex);
    // Recorded before the wait, so that a test can see a held request arrive. The count includes
    // this one, which makes the first attempt 1.
    _requests.insert(chunk);
    const int attempt = static_cast<int>(_requests.count(chunk));
    _released.wait(lock, [&] { return !_held.contains(chunk); });
    // The policy is the test's code and may call back into this object, which would deadlock on a
    // mutex still held here.
    lock.unlock();
    return _policy ? _policy(chunk, attempt) : Answer::Whole;
}

void ClipServer::ChangeTo(Bytes file, std::string etag) {
    const std::scoped_lock lock(_mutex);
    // A new object rather than a change in place: answers under way hold the old one and finish
    // with its bytes.
    _file = std::make_shared<const Bytes>(std::move(file));
    _etag = std::move(etag);
}

std::vector<std::string> ClipServer::IfRanges() const {
    const std::scoped_lock lock(_mutex);
    return _ifRanges;
}

void ClipServer::Throttle(int bytesPerSecond, int64_t cutAfter) {
    // Read once per answer, so an answer that is already being sent keeps its old rate and cut.
    _bytesPerSecond = bytesPerSecond;
    _cutAfter = cutAfter;
}

void ClipServer::Serve(const httplib::Request& request, httplib::Response& response) {
    // Taken out of the request, or the library would cut the range from our answer once more.
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    const auto [first, asked] = ranges.empty() ? std::pair<ssize_t, ssize_t>(0, -1) : ranges.at(0);
    // A range that ends at byte 0 is the size probe, which is neither recorded nor held. Otherwise
    // the first byte gives the chunk: with chunks of 1000, bytes 2000-2999 are chunk 2. A request
    // without a range counts as chunk 0.
    Answer answer = asked == 0 ? _probeAnswer.load() : Decide(static_cast<int>(first / _chunkSize));

    std::unique_lock lock(_mutex);  // Once the request is let through: the file may have changed meanwhile.
    const std::shared_ptr<const Bytes> file = _file;
    const std::string etag = _etag;
    const std::string ifRange = request.get_header_value("If-Range");
    if (!ifRange.empty()) _ifRanges.push_back(ifRange);
    lock.unlock();
    const std::string_view text = AsText(*file);
    const ssize_t last = asked < 0 ? std::ssize(text) - 1 : asked;
    // As a server does, the whole file when the version asked for is not its own.
    if (!ifRange.empty() && ifRange != etag && answer == Answer::Whole) answer = Answer::IgnoresRange;
    if (answer == Answer::Error || first >= std::ssize(text)) {
        response.status = 503;
        return;
    }

    // For bytes 1000-1999 the shift is 1000, so the answer holds bytes 2000-2999, and its
    // Content-Range says so.
    const int64_t shift = answer == Answer::OtherBytes ? last - first + 1 : 0;
    std::string body(text.substr(first + shift, last - first + 1));
    if (answer != Answer::UnmarkedOtherBytes) response.set_header("ETag", etag);
    if (answer == Answer::IgnoresRange || answer == Answer::IgnoresRangeAndEndsEarly ||
        answer == Answer::IgnoresRangeAndTrickles) {
        // The early end leaves `last` bytes: 999 for a request of 0-999, one too few even for the
        // range asked for.
        body = text.substr(0, answer == Answer::IgnoresRangeAndEndsEarly ? last : text.size());
        response.status = 200;
    } else if (answer == Answer::UnmarkedOtherBytes) {
        body = std::string(text.rbegin(), text.rend());
        response.status = 200;
    } else if (answer == Answer::IgnoresRangeAndPads || answer == Answer::ChunkedOtherBytes) {
        body = std::string(100, 'x') + std::string(text);
        response.status = 200;
    } else {
        // The booleans count as 0 or 1, so the body grows or shrinks by one byte while
        // Content-Range still states the range asked for.
        body.resize(body.size() + (answer == Answer::OneByteLong) - (answer == Answer::OneByteShort));
        response.status = 206;
        const std::string size = _claimedSize.empty() ? std::to_string(text.size()) : _claimedSize;
        response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first + shift, last + shift, size));
    }
    if (answer == Answer::Encoded) {
        std::ranges::reverse(body);
        response.set_header("Content-Encoding", "gzip");
    }
    // Shared, since the provider is copied, and the body may be a large file.
    const auto shared = std::make_shared<const std::string>(std::move(body));
    if (answer == Answer::Trickles || answer == Answer::IgnoresRangeAndTrickles) {
        return response.set_content_provider(shared->size(), "video/mp4", [=](size_t offset, size_t, auto& sink) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            return sink.write(shared->data() + offset, std::min<size_t>(2, shared->size() - offset));
        });
    }
    const int rate = _bytesPerSecond;
    const int64_t cutAfter = _cutAfter;
    const auto provide = [=, this](httplib::DataSink& sink) {
        const size_t end = answer == Answer::Cut ? shared->size() / 2 : shared->size();
        // A tenth of the rate goes out every 100 ms: at 50000 bytes a second, pieces of 5000.
        const size_t piece = rate > 0 ? rate / 10 : PieceBytes;
        for (size_t at = 0; at < end; at += piece) {
            const size_t count = std::min(piece, end - at);
            // A piece that would cross the limit is not sent at all: with 65536-byte pieces and a
            // limit of 100000, the body stops after 65536. Returning false makes the library break
            // off the answer.
            if (cutAfter > 0 && at + count > static_cast<size_t>(cutAfter)) return false;
            if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!sink.write(shared->data() + at, count)) return false;
            _served += static_cast<int64_t>(count);
        }
        // Without a stated length, the client learns of the end only through this.
        if (answer == Answer::ChunkedOtherBytes) sink.done();
        return answer != Answer::Cut;
    };
    if (answer == Answer::ChunkedOtherBytes) {
        return response.set_chunked_content_provider("video/mp4",
                                                     [=](size_t, httplib::DataSink& sink) { return provide(sink); });
    }
    response.set_content_provider(shared->size(), "video/mp4",
                                  [=](size_t, size_t, httplib::DataSink& sink) { return provide(sink); });
}
