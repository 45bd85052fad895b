/*
 * Cuts one streamed body into parts and hands them on in order. `Begin` resets the count for a new
 * transfer, `Receive` checks each piece against the length and sends it through `HandOut`, which
 * moves `_position` on or sets bytes aside, and `Finish` weighs what came against the length.
 */
#include "engine/net/WholeFileAnswer.h"

namespace Engine {

HttpTransfer WholeFileAnswer::Begin(int64_t id, int64_t size, HttpTransfer transfer) {
    _id = id;
    _size = size;
    _position = 0;
    _isRunning = true;
    _waiting.clear();
    return std::exchange(_transfer, std::move(transfer));
}

HttpTransfer WholeFileAnswer::Stop() {
    _isRunning = false;
    _waiting.clear();
    return std::move(_transfer);
}

bool WholeFileAnswer::ComesTo(int64_t position) {
    if (!_isRunning || _position > position) return false;
    _transfer.Resume();
    return true;
}

std::optional<std::string> WholeFileAnswer::Receive(ByteView piece) {
    // Bytes set aside are not in `_position` yet, so they are added.
    if (_position + std::ssize(_waiting) + std::ssize(piece) > _size)
        return "the server sent more than the file's length";
    // Emptied first, since `HandOut` may fill `_waiting` again; older bytes go before the new
    // piece.
    HandOut(std::exchange(_waiting, {}));
    HandOut(piece);
    return std::nullopt;
}

void WholeFileAnswer::HandOut(ByteView piece) {
    while (!piece.empty()) {
        const int64_t part = _position / _partBytes, offset = _position - part * _partBytes;
        // Were these let go, a part that is asked for next would need the file again.
        if (offset == 0 && !_parts.IsWantedFrom(part))
            return (void)_waiting.insert(_waiting.end(), piece.begin(), piece.end());
        // With parts of 4 bytes and `_position` 6, at most 2 bytes go to part 1 from offset 2.
        const size_t count = std::min<int64_t>(_partBytes - offset, std::ssize(piece));
        _parts.Take(part, offset, piece.first(count));
        _position += static_cast<int64_t>(count);
        piece = piece.subspan(count);
    }
}

std::optional<std::string> WholeFileAnswer::Finish(const HttpResponse& response) {
    _isRunning = false;
    if (!response.Succeeded()) return response.Error;
    if (_position + std::ssize(_waiting) < _size) return "the server sent less than the file's length";
    return std::nullopt;
}

}  // namespace Engine
