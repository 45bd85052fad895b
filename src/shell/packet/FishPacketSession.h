#pragma once

#include <functional>
#include <memory>

#include "engine/base/Bytes.h"

namespace Fish {

/// The secrets under which packet bodies travel. The process has one set, which outlives a connection: the next one
/// replaces the seed but goes on with the keys. Any thread.
struct FishPacketSession {
    using Key = std::shared_ptr<const Engine::Bytes>;

    uint32_t Seed = 0;
    Key SendKey;  ///< Null until the first key exchange.
    Key RecvKey;

    /// A copy, so that no body is treated with the seed of one moment and the key of another.
    static FishPacketSession Current();

    /// Other threads see all that `change` does, or nothing of it.
    static void Change(const std::function<void(FishPacketSession&)>& change);

    /// Forgets the seed and the keys. Call it before connecting to a server that does not know them.
    static void Reset();
};

}  // namespace Fish
