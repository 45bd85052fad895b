#pragma once

#include <functional>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/math/Vector.h"

namespace Engine {

/// Reads the values of a configuration table, one after another; `docs/formats.md` gives the encodings.
/// Reading past the end is a `FormatError`. It borrows the bytes. Any one thread.
class TableReader {
public:
    /// `origin` names the table in messages.
    explicit TableReader(ByteView bytes, std::string origin = "table") : _bytes(bytes), _origin(std::move(origin)) {}

    uint32_t ReadUint();
    uint64_t ReadUlong();

    /// The same bit patterns, signed.
    int32_t ReadInt() { return static_cast<int32_t>(ReadUint()); }
    int64_t ReadLong() { return static_cast<int64_t>(ReadUlong()); }

    /// The number of items that follow. More of them than there are bytes left is a `FormatError`.
    int32_t ReadSize();

    float ReadFloat();
    Vector2 ReadVector2();

    /// Bytes that are not UTF-8 come out as U+FFFD.
    std::string ReadString();

    /// That many items, each the result of calling `read` on this reader.
    template <class Read>
    auto ReadList(int32_t count, Read read) {
        std::vector<std::invoke_result_t<Read, TableReader&>> items;
        for (int32_t i = 0; i < count; ++i) {
            items.push_back(std::invoke(read, *this));
        }
        return items;
    }

    size_t Remaining() const { return _bytes.size() - _position; }

private:
    ByteView Take(size_t count);
    uint64_t ReadCompact(int maxFollowing);
    void Require(size_t count) const;

    ByteView _bytes;
    size_t _position = 0;
    std::string _origin;
};

}  // namespace Engine
