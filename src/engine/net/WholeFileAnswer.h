#pragma once

#include <optional>
#include <string>

#include "engine/net/Http.h"

namespace Engine {

/// The answer with the whole file that a server which ignores ranges gives to a request for one, read through in
/// order in place of a request for each part of the file that is wanted. Its bytes go to the parts as they pass, which
/// may let them go. It stops at the first part from which on none is wanted, and is held there; a part that it has
/// passed needs the file again from its start.
///
/// The file is cut into parts of one size, of which only the last may be shorter. It takes no lock: its owner calls it
/// under the lock that the transfer's callbacks take, and drops the transfers that it yields outside that lock.
class WholeFileAnswer {
public:
    /// What the answer is read into.
    class Parts {
    public:
        /// Whether a part from this one on waits for bytes.
        virtual bool IsWantedFrom(int64_t part) const = 0;
        /// The bytes of a part from `offset` on, as they pass.
        virtual void Take(int64_t part, int64_t offset, ByteView bytes) = 0;

    protected:
        ~Parts() = default;
    };

    WholeFileAnswer(Parts& parts, int64_t partBytes) : _parts(parts), _partBytes(partBytes) {}

    /// That of the answer being read, or of the last one; 0 before the first.
    int64_t Id() const { return _id; }
    bool IsRunning() const { return _isRunning; }
    /// Of the next byte to be handed to the parts.
    int64_t Position() const { return _position; }

    /// Reads this answer, which has sent none of its body yet, from now on. Yields the transfer of the one before.
    [[nodiscard]] HttpTransfer Begin(int64_t id, int64_t size, HttpTransfer transfer);

    /// Stops reading, and yields the transfer.
    [[nodiscard]] HttpTransfer Stop();

    /// Whether the answer being read has still to bring this byte. If so, it goes on should it be held.
    bool ComesTo(int64_t position);

    /// As `HttpRequest::HasRoom` answers.
    bool HasRoom() const { return _parts.IsWantedFrom(_position / _partBytes); }

    /// Hands a piece of the body to the parts, up to where none is wanted; the rest waits until one is. Yields why the
    /// answer must end, if it must.
    std::optional<std::string> Receive(ByteView piece);

    /// Once the transfer has ended: why it failed, if it did.
    std::optional<std::string> Finish(const HttpResponse& response);

private:
    void HandOut(ByteView piece);

    Parts& _parts;
    const int64_t _partBytes;
    int64_t _id = 0;
    int64_t _size = 0;
    int64_t _position = 0;
    bool _isRunning = false;
    Bytes _waiting;  ///< From `_position` on: what came after the parts that were wanted, at most a piece.
    HttpTransfer _transfer;
};

}  // namespace Engine
