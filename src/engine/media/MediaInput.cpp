#include "engine/media/MediaInput.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/Text.h"
#include "engine/net/Http.h"
#include "engine/net/WholeFileAnswer.h"

namespace Engine {
namespace {

constexpr int StallSeconds = 20;

/// What a remote file holds in memory: the bytes of so many blocks of this size.
constexpr int64_t BlockBytes = 1 << 20;
/// Blocks are numbered with room to spare, as the chunks of a streamed video are.
constexpr int64_t MaxFileBytes = BlockBytes * (std::numeric_limits<int>::max() / 2);
constexpr int WindowBlocks = 16;
/// Where a loop or a rewind starts again: kept while a server that ignores ranges would send the whole file for them.
constexpr int64_t HeadBlocks = 2;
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
/// fetches the one after the block being read ahead of time.
///
/// A server that ignores ranges answers with the whole file. That one answer is then read through, in order, into the
/// blocks that are asked for; it is held while none is wanted from where it has got to, and the bytes between are let
/// go by. Only a block that it has passed already needs the file again from its start.
class HttpInput final : public MediaInput, private WholeFileAnswer::Parts {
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
        transfers.push_back(_whole.Stop());
        _changed.notify_all();
    }

private:
    struct Block {
        Bytes Data;
        int64_t Id = 0;  ///< Of its own request: tells the answer to a block that has been dropped and asked for again.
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
        Block& block = found->second;
        if (_ignoresRanges) {
            if (isNew) block.LastUse = ++_uses;
            if (!block.IsComplete) ReadWholeFileTo(index, dropped);
        } else if (isNew) {
            block.Id = ++_ids;
            block.LastUse = ++_uses;
            block.Transfer = Fetch(index, block.Id, index * BlockBytes);
        }
        DropOldest(dropped);
    }

    /// Asks for the file from this byte on, by a range; or for all of it.
    HttpTransfer Fetch(int64_t index, int64_t id, std::optional<int64_t> first) {
        HttpRequest request{.Url = _url, .StallSeconds = StallSeconds, .MaxBodyBytes = UINT64_MAX};
        if (first) request.Range = HttpRequest::ByteRange{uint64_t(*first), uint64_t(*first + BlockBytes - 1)};
        request.OnData = [this, index, id](const HttpResponse& head, ByteView piece) {
            return Receive(index, id, head, piece);
        };
        request.HasRoom = [this, id] { return HasRoom(id); };
        return Http::Start(std::move(request),
                           [this, index, id](const HttpResponse& response) { Finish(index, id, response); });
    }

    /// Makes sure that the answer of the whole file will reach the block, which has not arrived yet.
    void ReadWholeFileTo(int64_t index, Dropped& dropped) {
        const Block& block = _blocks.at(index);
        if (_whole.ComesTo(index * BlockBytes + std::ssize(block.Data))) return;
        // It has gone by: the file again, from its start.
        for (auto& [other, waiting] : _blocks) {
            if (!waiting.IsComplete) waiting.Data.clear();
        }
        const int64_t id = ++_ids;
        dropped.push_back(_whole.Begin(id, *_size, Fetch(-1, id, std::nullopt)));
    }

    void Touch(int64_t index) { _blocks.at(index).LastUse = ++_uses; }

    void DropOldest(Dropped& dropped) {
        // The decoder goes back to the start before a play ends, so that the next one finds its first frames ready.
        const auto lastUse = [this](const auto& entry) {
            const bool isHead = _ignoresRanges && entry.first < HeadBlocks && entry.second.IsComplete;
            return isHead ? std::numeric_limits<uint64_t>::max() : entry.second.LastUse;
        };
        while (std::ssize(_blocks) > WindowBlocks + (_ignoresRanges ? HeadBlocks : 0)) {
            const auto oldest = std::ranges::min_element(_blocks, {}, lastUse);
            dropped.push_back(std::move(oldest->second.Transfer));
            _blocks.erase(oldest);
        }
    }

    Block* Find(int64_t index, int64_t id) {
        const auto found = _blocks.find(index);
        return found != _blocks.end() && found->second.Id == id && _error.empty() ? &found->second : nullptr;
    }

    int64_t LengthOf(int64_t index) const { return std::clamp<int64_t>(*_size - index * BlockBytes, 0, BlockBytes); }

    /// Whether a block at or after this one still waits for its bytes.
    bool IsWantedFrom(int64_t index) const override {
        return std::any_of(_blocks.lower_bound(index), _blocks.end(),
                           [](const auto& entry) { return !entry.second.IsComplete; });
    }

    /// On the network thread. The answer of the whole file waits while nothing is wanted from where it has got to.
    bool HasRoom(int64_t id) {
        const std::scoped_lock lock(_mutex);
        return id != _whole.Id() || !_error.empty() || _whole.HasRoom();
    }

    /// On the network thread. Answers false to end the transfer.
    bool Receive(int64_t index, int64_t id, const HttpResponse& head, ByteView piece) {
        Dropped dropped;
        const std::scoped_lock lock(_mutex);
        if (!_error.empty()) return false;
        if (id == _whole.Id()) return ReceiveWholeFile(head, piece);
        Block* block = Find(index, id);
        if (!block || block->IsComplete) return false;
        if (block->Data.empty()) {
            if (!Accept(index, head)) return false;
            if (head.Status == 200) return TakeAsWholeFile(id, block->Transfer, head, piece, dropped);
            block->Data.reserve(LengthOf(index));
        }
        const int64_t room = BlockBytes - std::ssize(block->Data);
        block->Data.insert(block->Data.end(), piece.begin(),
                           piece.begin() + std::min<int64_t>(room, std::ssize(piece)));
        block->IsComplete = std::ssize(block->Data) == BlockBytes;
        _changed.notify_all();
        return !block->IsComplete;
    }

    /// A ranged request has been answered with the whole file: from now on, every block comes from such an answer.
    bool TakeAsWholeFile(int64_t id, HttpTransfer& transfer, const HttpResponse& head, ByteView piece,
                         Dropped& dropped) {
        _ignoresRanges = true;
        dropped.push_back(_whole.Begin(id, *_size, std::move(transfer)));
        for (auto& [index, block] : _blocks) {
            dropped.push_back(std::move(block.Transfer));
            if (!block.IsComplete) block.Data.clear();
        }
        return ReceiveWholeFile(head, piece);
    }

    bool ReceiveWholeFile(const HttpResponse& head, ByteView piece) {
        if (_whole.Position() == 0 && !AcceptWholeFile(head)) return false;
        const auto error = _whole.Receive(piece);
        return error ? Fail(*error) : true;
    }

    /// Puts the bytes into a block that wants them, or lets them go.
    void Take(int64_t index, int64_t offset, ByteView bytes) override {
        const auto found = _blocks.find(index);
        if (found == _blocks.end() || found->second.IsComplete || std::ssize(found->second.Data) != offset) return;
        Block& block = found->second;
        if (offset == 0) block.Data.reserve(LengthOf(index));
        block.Data.insert(block.Data.end(), bytes.begin(), bytes.end());
        block.IsComplete = std::ssize(block.Data) == LengthOf(index);
        _changed.notify_all();
    }

    bool AcceptWholeFile(const HttpResponse& head) {
        if (head.Status != 200) return Fail(fmt::format("HTTP status {}", head.Status));
        const auto length = head.Headers.find("content-length");
        if (length != head.Headers.end() && ParseNumber<int64_t>(length->second) != _size) {
            return Fail("the file has changed on the server while it was read");
        }
        return true;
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
        if (*size > MaxFileBytes) {
            return Fail(fmt::format("the server tells a length of {} bytes, more than the {} that a video may have",
                                    *size, MaxFileBytes));
        }
        _size = size;
        return true;
    }

    /// On the network thread.
    void Finish(int64_t index, int64_t id, const HttpResponse& response) {
        const std::scoped_lock lock(_mutex);
        if (!_error.empty()) return;
        if (id == _whole.Id()) return FinishWholeFile(response);
        Block* block = Find(index, id);
        if (!block || block->IsComplete) return;
        if (!response.Succeeded()) return (void)Fail(response.Error);
        if (block->Data.empty() && !Accept(index, response)) return;
        if (response.Status == 200) return (void)Fail("the server sent less than the file's length");

        if (std::ssize(block->Data) < LengthOf(index))
            return (void)Fail("the server sent less than the range asked for");
        block->IsComplete = true;
        _changed.notify_all();
    }

    void FinishWholeFile(const HttpResponse& response) {
        const bool isAccepted = _whole.Position() > 0 || !response.Succeeded() || AcceptWholeFile(response);
        const auto error = _whole.Finish(response);
        if (!isAccepted) return;
        if (error) return (void)Fail(*error);
        _changed.notify_all();  // A block that it has passed is asked for again.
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
    bool _ignoresRanges = false;
    WholeFileAnswer _whole{*this, BlockBytes};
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
