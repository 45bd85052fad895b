#include "shell/video/decoder/RangeRequests.h"

#include <fmt/format.h>

#include "engine/base/Text.h"
#include "engine/net/Http.h"

using namespace Engine;

namespace {

constexpr float RequestTimeoutSeconds = 10;
constexpr int WholeFileStatus = 200;
constexpr int PartialContent = 206;

HttpRequest RequestFor(std::string url, uint64_t start, uint64_t size) {
    return {.Url = std::move(url), .Range = {{start, start + size - 1}}, .TimeoutSeconds = RequestTimeoutSeconds};
}

std::string Header(const HttpResponse& response, const std::string& name) {
    const auto header = response.Headers.find(name);
    return header == response.Headers.end() ? "" : header->second;
}

int64_t FileSize(const HttpResponse& response) {
    const std::string range = Header(response, "content-range");
    if (const size_t slash = range.find('/'); slash != std::string::npos) {
        if (const auto size = ParseNumber<int64_t>(range.substr(slash + 1))) return *size;
    }
    // The length of a partial answer is that of the one byte asked for.
    const auto length = ParseNumber<int64_t>(Header(response, "content-length"));
    if (length >= 1 && response.Status != PartialContent) return *length;
    throw IoError("Cannot determine file size: no Content-Range or Content-Length");
}

/// What is wrong with the head of an answer to a request for `size` bytes from `start` of a file of `totalSize`, or
/// nothing. Only the bytes asked for are taken, as they are stored.
std::optional<std::string> Mismatch(const HttpResponse& head, int64_t start, int64_t size, int64_t totalSize) {
    if (const std::string encoding = ToLower(Header(head, "content-encoding"));
        !encoding.empty() && encoding != "identity") {
        return fmt::format("The answer is encoded ({}), which was not asked for", encoding);
    }
    if (head.Status == WholeFileStatus) {
        const std::string length = Header(head, "content-length");
        if (!length.empty() && ParseNumber<int64_t>(length) != totalSize) {
            return fmt::format("The whole file is {} bytes long, not {}", length, totalSize);
        }
        return std::nullopt;
    }
    const std::string expected = fmt::format("bytes {}-{}/", start, start + size - 1);
    const std::string range = Header(head, "content-range");
    const std::string_view total = std::string_view(range).substr(std::min(range.size(), expected.size()));
    if (!range.starts_with(expected) || (total != "*" && ParseNumber<int64_t>(total) != totalSize)) {
        return fmt::format("The answer holds \"{}\" instead of {}{}", range, expected, totalSize);
    }
    return std::nullopt;
}

/// Picks the wanted bytes out of a body as it arrives on the network thread.
struct Slice {
    int64_t Start = 0;
    int64_t Size = 0;
    int64_t TotalSize = 0;
    std::shared_ptr<RangeRequests::WholeFile> Whole;
    int64_t Received = 0;
    Bytes Data;
    std::optional<std::string> Refusal;  ///< Why the answer was not taken.
    bool IsLeftToAnother = false;        ///< The whole file is read through by another answer.
    bool ReadsThrough = false;
    Bytes NextChunk;
    int NextIndex = 0;

    ~Slice() {
        if (ReadsThrough) Whole->IsBeingRead = false;  // What it did not keep, another answer may.
    }

    /// Answers whether there is any point in receiving more.
    bool Take(const HttpResponse& head, ByteView piece) {
        const int status = head.Status;
        if (status != WholeFileStatus && status != PartialContent) return false;
        if (Received == 0 && (Refusal = Mismatch(head, Start, Size, TotalSize))) return false;
        if (Received == 0 && status == WholeFileStatus && Whole) {
            ReadsThrough = !Whole->IsBeingRead.exchange(true);
            IsLeftToAnother = !ReadsThrough;
            if (IsLeftToAnother) return false;
        }
        const int64_t first = (status == WholeFileStatus ? Start : 0) - Received;
        const auto at = [&](int64_t offset) { return piece.begin() + std::clamp<int64_t>(offset, 0, piece.size()); };
        Data.insert(Data.end(), at(first), at(first + Size));
        Received += piece.size();
        if (ReadsThrough) return KeepChunks(piece);
        return status == WholeFileStatus ? !IsFull() : Received <= Size;
    }

    bool KeepChunks(ByteView piece) {
        const ChunkLayout& layout = Whole->Layout;
        while (!piece.empty() && layout.Contains(NextIndex)) {
            const size_t count = std::min(piece.size(), layout.SizeOf(NextIndex) - NextChunk.size());
            NextChunk.insert(NextChunk.end(), piece.begin(), piece.begin() + count);
            piece = piece.subspan(count);
            if (std::ssize(NextChunk) < layout.SizeOf(NextIndex)) break;
            Whole->Keep(NextIndex, NextChunk);
            NextChunk.clear();
            ++NextIndex;
            Whole->KeptChunks = std::max(Whole->KeptChunks.load(), NextIndex);
        }
        return piece.empty();
    }

    bool IsFull() const { return std::ssize(Data) == Size; }
};

}  // namespace

Task<RangeRequests::RemoteFile> RangeRequests::Probe(std::string url) {
    HttpRequest request = RequestFor(std::move(url), 0, 1);
    request.MaxBodyBytes = 1;  // Breaks off a server that sends the whole file; the headers are all that counts.
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (response.Status / 100 != 2) {
        throw IoError(response.Succeeded() ? fmt::format("HTTP {}", response.Status) : response.Error);
    }

    RemoteFile file{FileSize(response), Header(response, "etag")};
    if (file.Validator.empty()) file.Validator = Header(response, "last-modified");
    co_return file;
}

Task<Bytes> RangeRequests::Fetch(std::string url, int64_t start, int size, int64_t totalSize,
                                 std::shared_ptr<RangeRequests::WholeFile> wholeFile) {
    const auto slice = std::make_shared<Slice>(start, size, totalSize, std::move(wholeFile));
    HttpRequest request = RequestFor(std::move(url), start, size);
    request.MaxBodyBytes = std::numeric_limits<uint64_t>::max();
    request.OnData = [slice](const HttpResponse& head, ByteView piece) { return slice->Take(head, piece); };
    const HttpResponse response = co_await Http::Send(std::move(request));

    const int status = response.Status;
    if (slice->Refusal) throw IoError(*slice->Refusal);
    if (slice->IsLeftToAnother) co_return Bytes();
    if (status == WholeFileStatus ? slice->IsFull()
                                  : status == PartialContent && response.Succeeded() && slice->IsFull()) {
        co_return std::move(slice->Data);
    }
    if (status != 0 && status != WholeFileStatus && status != PartialContent)
        throw IoError(fmt::format("HTTP {}", status));
    const bool isTooLong = status == PartialContent && slice->Received > size;
    if (!response.Succeeded() && !isTooLong) throw IoError(response.Error);
    throw IoError(fmt::format("The answer does not hold exactly the {} bytes asked for", size));
}
