/*
 * Turns a bad body limit or byte range into an exception before a codec acts on it.
 */
#include "shell/packet/FishPacketFormat.h"

#include <fmt/format.h>

#include "engine/base/Errors.h"

using namespace Engine;

namespace Fish {

void FishPacketFormat::CheckBodyLimit(int limit, int least) {
    if (limit >= least && limit <= MaxBodySize) return;
    throw ArgumentError(fmt::format("The packet body limit must be from {} to {}, not {}", least, MaxBodySize, limit));
}

void FishPacketFormat::CheckRange(size_t size, int offset, int length) {
    // The signs are tested first, as a negative offset would become huge in the cast. Adding as
    // `size_t` keeps the sum from overflowing an `int`.
    if (offset >= 0 && length >= 0 && static_cast<size_t>(offset) + length <= size) return;
    throw OutOfRangeError(fmt::format("A packet of {} bytes is too short for {} at offset {}", size, length, offset));
}

}  // namespace Fish
