#include "ClipServer.h"

using namespace Engine;

namespace {

constexpr size_t PieceBytes = 64 << 10;

}  // namespace

ClipServer::ClipServer(Bytes file, int chunkSize, Policy policy, std::string claimedSize)
    : _file(std::move(file)),
      _chunkSize(chunkSize),
      _policy(std::move(policy)),
      _claimedSize(claimedSize.empty() ? std::to_string(_file.size()) : claimedSize) {
    _server.Get("/clip", [this](const auto& request, auto& response) { Serve(request, response); });
    _server.set_write_timeout(60);  // As long as a client may hold an answer while it has no room.
    _server.Start();
}

ClipServer::~ClipServer() {
    const std::scoped_lock lock(_mutex);
    _held.clear();
    _released.notify_all();
}

std::vector<int> ClipServer::Requests() const {
    const std::scoped_lock lock(_mutex);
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
    _requests.insert(chunk);
    const int attempt = static_cast<int>(_requests.count(chunk));
    _released.wait(lock, [&] { return !_held.contains(chunk); });
    lock.unlock();
    return _policy ? _policy(chunk, attempt) : Answer::Whole;
}

void ClipServer::Serve(const httplib::Request& request, httplib::Response& response) {
    // Taken out of the request, or the library would cut the range from our answer once more.
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    const auto [first, last] = ranges.empty() ? std::pair<ssize_t, ssize_t>(0, std::ssize(_file) - 1) : ranges.at(0);
    const Answer answer = last == 0 ? _probeAnswer.load() : Decide(static_cast<int>(first / _chunkSize));
    if (answer == Answer::Error || first >= std::ssize(_file)) {
        response.status = 503;
        return;
    }

    const int64_t shift = answer == Answer::OtherBytes ? last - first + 1 : 0;
    std::string body(AsText(_file).substr(first + shift, last - first + 1));
    response.set_header("ETag", ETag);
    if (answer == Answer::IgnoresRange || answer == Answer::IgnoresRangeAndEndsEarly ||
        answer == Answer::IgnoresRangeAndTrickles) {
        body = AsText(_file).substr(0, answer == Answer::IgnoresRangeAndEndsEarly ? last : _file.size());
        response.status = 200;
    } else if (answer == Answer::IgnoresRangeAndPads) {
        body = std::string(100, 'x') + std::string(AsText(_file));
        response.status = 200;
    } else {
        body.resize(body.size() + (answer == Answer::OneByteLong) - (answer == Answer::OneByteShort));
        response.status = 206;
        response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first + shift, last + shift, _claimedSize));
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
    response.set_content_provider(shared->size(), "video/mp4", [=, this](size_t, size_t, httplib::DataSink& sink) {
        const size_t end = answer == Answer::Cut ? shared->size() / 2 : shared->size();
        for (size_t at = 0; at < end; at += PieceBytes) {
            const size_t count = std::min(PieceBytes, end - at);
            if (!sink.write(shared->data() + at, count)) return false;
            _served += static_cast<int64_t>(count);
        }
        return answer != Answer::Cut;
    });
}
