#include "engine/media/MediaInput.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/base/Text.h"
#include "engine/net/Http.h"

namespace Engine {
namespace {

constexpr uint64_t MaxDownloadBytes = 512 << 20;
constexpr int StallSeconds = 20;
constexpr std::string_view FileScheme = "file://";

int CopyOut(const auto& bytes, int64_t position, std::span<uint8_t> buffer) {
    const int64_t count = std::min(std::ssize(bytes) - position, std::ssize(buffer));
    if (count <= 0) return AVERROR_EOF;
    std::copy_n(bytes.begin() + position, count, buffer.begin());
    return static_cast<int>(count);
}

class MemoryInput final : public MediaInput {
public:
    explicit MemoryInput(std::shared_ptr<const Bytes> file) : _file(std::move(file)) {}

private:
    int ReadAt(int64_t position, std::span<uint8_t> buffer) override { return CopyOut(*_file, position, buffer); }
    int64_t Size() override { return std::ssize(*_file); }

    std::shared_ptr<const Bytes> _file;
};

class FileInput final : public MediaInput {
public:
    explicit FileInput(std::string path) : _path(std::move(path)) {}

    std::string Error() const override { return _file.is_open() ? "" : "there is no such file, or it cannot be read"; }

private:
    int ReadAt(int64_t position, std::span<uint8_t> buffer) override {
        if (Size() < 0) return AVERROR(EIO);
        _file.pubseekpos(position);
        const auto count = _file.sgetn(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer));
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }

    int64_t Size() override {
        std::error_code ignored;
        // Opening a pipe or a device could wait for ever.
        if (!_file.is_open() && std::filesystem::is_regular_file(_path, ignored)) _file.open(_path, std::ios::in);
        return _file.pubseekoff(0, std::ios::end);
    }

    std::string _path;
    std::filebuf _file;
};

class HttpInput final : public MediaInput {
public:
    explicit HttpInput(std::string url) {
        HttpRequest request{.Url = std::move(url), .StallSeconds = StallSeconds, .MaxBodyBytes = MaxDownloadBytes};
        request.OnData = [this](const HttpResponse& head, ByteView piece) { return Receive(head, piece); };
        _transfer = Http::Start(std::move(request), [this](const HttpResponse& response) { End(response.Error); });
    }

    std::string Error() const override {
        const std::scoped_lock lock(_mutex);
        return _error;
    }

    void Cancel() override { End("cancelled"); }

private:
    int ReadAt(int64_t position, std::span<uint8_t> buffer) override {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _hasEnded || position < std::ssize(_bytes); });
        const int result = CopyOut(_bytes, position, buffer);
        return result < 0 && !_error.empty() ? AVERROR(EIO) : result;
    }

    int64_t Size() override {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _hasEnded || _announcedSize; });
        return _announcedSize.value_or(_bytes.size());
    }

    bool Receive(const HttpResponse& head, ByteView piece) {
        const std::scoped_lock lock(_mutex);
        if (const auto length = head.Headers.find("content-length"); length != head.Headers.end()) {
            _announcedSize = ParseNumber<uint32_t>(length->second);
        }
        _bytes.insert(_bytes.end(), piece.begin(), piece.end());
        _changed.notify_all();
        return !_hasEnded;
    }

    void End(const std::string& error) {
        const std::scoped_lock lock(_mutex);
        _hasEnded = true;
        _error = error;
        _changed.notify_all();
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<uint8_t> _bytes;
    std::optional<uint32_t> _announcedSize;
    std::string _error;
    bool _hasEnded = false;
    HttpTransfer _transfer;  ///< Its callbacks use all of the above, so it goes first.
};

}  // namespace

class MediaInput::Cursor final : public FFmpeg::Source {
public:
    explicit Cursor(MediaInput& input) : _input(input) {}

    int ReadPacket(std::span<uint8_t> buffer) override {
        const int count = _input.ReadAt(_position, buffer);
        _position += std::max(count, 0);
        return count;
    }

    int64_t SeekPacket(int64_t offset, int whence) override {
        return MoveCursor(_position, _input.Size(), offset, whence);
    }

private:
    MediaInput& _input;
    int64_t _position = 0;
};

std::unique_ptr<MediaInput> MediaInput::Open(const MediaLocation& location) {
    const std::string& address = location.Address;
    if (location.File) return std::make_unique<MemoryInput>(location.File);
    if (address.starts_with(FileScheme)) return std::make_unique<FileInput>(address.substr(FileScheme.size()));
    // The client refuses every scheme but http and https, also after a redirect.
    if (address.find("://") != std::string::npos) return std::make_unique<HttpInput>(address);
    return std::make_unique<FileInput>(address);
}

std::unique_ptr<FFmpeg::Source> MediaInput::NewCursor() {
    return std::make_unique<Cursor>(*this);
}

}  // namespace Engine
