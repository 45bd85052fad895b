#include "engine/media/MediaInput.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/Text.h"
#include "engine/net/Http.h"

namespace Engine {
namespace {

constexpr int StallSeconds = 20;

/// What a remote file holds in memory: the bytes of so many blocks of this size.
constexpr int64_t BlockBytes = 1 << 20;
constexpr int WindowBlocks = 16;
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

/// A remote file, read by ranges of whole blocks as the demuxers ask for them. It holds the blocks read last, and
/// fetches the one after the block being read ahead of time. A server that ignores ranges sends the file from its start
/// each time, of which the block is kept.
class HttpInput final : public MediaInput {
public:
    explicit HttpInput(std::string url) : _url(std::move(url)) {}
    ~HttpInput() override { Cancel(); }

    std::string Error() const override {
        const std::scoped_lock lock(_mutex);
        return _error;
    }

    void Cancel() override {
        std::vector<HttpTransfer> transfers;
        const std::scoped_lock lock(_mutex);
        if (_error.empty()) _error = "cancelled";
        for (auto& [index, block] : _blocks) {
            transfers.push_back(std::move(block.Transfer));
        }
        _changed.notify_all();
    }

private:
    struct Block {
        Bytes Data;
        int64_t Id = 0;       ///< Tells the answer to a block that has been dropped and asked for again.
        int64_t Skipped = 0;  ///< Of a whole file that comes in place of the range: the bytes before the block.
        uint64_t LastUse = 0;
        bool IsComplete = false;
        HttpTransfer Transfer;
    };

    /// Transfers are cancelled outside the lock, which their callbacks take.
    using Dropped = std::vector<HttpTransfer>;

    int ReadAt(int64_t position, std::span<uint8_t> buffer) override {
        Dropped dropped;
        std::unique_lock lock(_mutex);
        for (;;) {
            if (!_error.empty()) return AVERROR(EIO);
            if (_size && position >= *_size) return AVERROR_EOF;
            const int64_t index = position / BlockBytes;
            Require(index, dropped);
            Touch(index);  // Before the next block is asked for, which may drop the oldest.
            if (_size && (index + 1) * BlockBytes < *_size) Require(index + 1, dropped);
            const Block& block = _blocks.at(index);

            const int64_t offset = position - index * BlockBytes;
            if (offset < std::ssize(block.Data)) return CopyOut(block.Data, offset, buffer);
            if (block.IsComplete) return AVERROR_EOF;
            _changed.wait(lock);
        }
    }

    int64_t Size() override {
        Dropped dropped;
        std::unique_lock lock(_mutex);
        while (!_size && _error.empty()) {
            Require(0, dropped);
            _changed.wait(lock);
        }
        return _size.value_or(AVERROR(EIO));
    }

    /// Sets the block on its way if it is not there yet.
    void Require(int64_t index, Dropped& dropped) {
        const auto [found, isNew] = _blocks.try_emplace(index);
        if (!isNew) return;

        Block& block = found->second;
        block.Id = ++_ids;
        block.LastUse = ++_uses;
        const int64_t first = index * BlockBytes;
        HttpRequest request{.Url = _url,
                            .Range = HttpRequest::ByteRange{uint64_t(first), uint64_t(first + BlockBytes - 1)},
                            .StallSeconds = StallSeconds,
                            .MaxBodyBytes = UINT64_MAX};
        request.OnData = [this, index, id = block.Id](const HttpResponse& head, ByteView piece) {
            return Receive(index, id, head, piece);
        };
        block.Transfer = Http::Start(std::move(request), [this, index, id = block.Id](const HttpResponse& response) {
            Finish(index, id, response);
        });
        DropOldest(dropped);
    }

    void Touch(int64_t index) { _blocks.at(index).LastUse = ++_uses; }

    void DropOldest(Dropped& dropped) {
        while (std::ssize(_blocks) > WindowBlocks) {
            const auto oldest =
                std::ranges::min_element(_blocks, {}, [](const auto& entry) { return entry.second.LastUse; });
            dropped.push_back(std::move(oldest->second.Transfer));
            _blocks.erase(oldest);
        }
    }

    Block* Find(int64_t index, int64_t id) {
        const auto found = _blocks.find(index);
        return found != _blocks.end() && found->second.Id == id && _error.empty() ? &found->second : nullptr;
    }

    /// On the network thread. Answers false to end the transfer.
    bool Receive(int64_t index, int64_t id, const HttpResponse& head, ByteView piece) {
        const std::scoped_lock lock(_mutex);
        Block* block = Find(index, id);
        if (!block || block->IsComplete) return false;
        if (block->Data.empty() && block->Skipped == 0) {
            if (!Accept(index, head)) return false;
            block->Data.reserve(std::clamp<int64_t>(*_size - index * BlockBytes, 0, BlockBytes));
        }

        // A server that ignores the range sends the whole file, from its start.
        const int64_t first = index * BlockBytes;
        if (head.Status == 200 && block->Skipped < first) {
            const int64_t skip = std::min<int64_t>(first - block->Skipped, std::ssize(piece));
            block->Skipped += skip;
            piece = piece.subspan(skip);
        }
        const int64_t room = BlockBytes - std::ssize(block->Data);
        block->Data.insert(block->Data.end(), piece.begin(),
                           piece.begin() + std::min<int64_t>(room, std::ssize(piece)));
        block->IsComplete = std::ssize(block->Data) == BlockBytes;
        _changed.notify_all();
        return !block->IsComplete;
    }

    /// Whether the answer is the block, and what it says of the file's size. If not, it notes why.
    bool Accept(int64_t index, const HttpResponse& head) {
        const auto header = [&](const char* name) {
            const auto found = head.Headers.find(name);
            return found == head.Headers.end() ? std::string_view() : std::string_view(found->second);
        };
        std::optional<int64_t> size;
        if (head.Status == 206) {
            const std::string_view range = header("content-range");
            const size_t slash = range.rfind('/');
            const bool isThisBlock = range.starts_with(fmt::format("bytes {}-", index * BlockBytes));
            if (slash != range.npos) size = ParseNumber<int64_t>(range.substr(slash + 1));
            if (!isThisBlock) return Fail("the server sent another range than the one asked for");
        } else if (head.Status == 200) {
            size = ParseNumber<int64_t>(header("content-length"));
        } else {
            return Fail(fmt::format("HTTP status {}", head.Status));
        }
        if (!size || *size <= 0) return Fail("the server tells no length of the file");
        _size = size;
        return true;
    }

    /// On the network thread.
    void Finish(int64_t index, int64_t id, const HttpResponse& response) {
        const std::scoped_lock lock(_mutex);
        Block* block = Find(index, id);
        if (!block || block->IsComplete) return;
        if (!response.Succeeded()) return (void)Fail(response.Error);
        if (block->Data.empty() && block->Skipped == 0 && !Accept(index, response)) return;

        const int64_t expected = _size ? std::min(BlockBytes, *_size - index * BlockBytes) : 0;
        if (std::ssize(block->Data) < expected) return (void)Fail("the server sent less than the range asked for");
        block->IsComplete = true;
        _changed.notify_all();
    }

    bool Fail(std::string error) {
        if (_error.empty()) _error = std::move(error);
        _changed.notify_all();
        return false;
    }

    const std::string _url;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<int64_t, Block> _blocks;
    std::optional<int64_t> _size;
    std::string _error;
    int64_t _ids = 0;
    uint64_t _uses = 0;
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
