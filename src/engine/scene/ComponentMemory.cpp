#include "engine/scene/ComponentMemory.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Engine::ComponentMemory {
namespace {

constexpr size_t Granule = 16;  ///< What the heap aligns to as well, and the step between the pools' sizes.
constexpr size_t LargestPooled = 1024;
constexpr size_t BytesPerChunk = 64 << 10;

#ifdef __SANITIZE_ADDRESS__
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

/// Blocks of one size, carved from chunks that are kept for the life of the process.
struct Pool {
    FreeBlock* free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    void* Take(size_t blockSize) {
        if (!free) Grow(blockSize);
        return std::exchange(free, free->next);
    }

    void Grow(size_t blockSize) {
        std::byte* chunk = chunks.emplace_back(new std::byte[BytesPerChunk]).get();
        // Handed out from the chunk's start, so that blocks made one after the other follow in memory.
        for (size_t offset = BytesPerChunk / blockSize * blockSize; offset > 0;) {
            offset -= blockSize;
            free = new (chunk + offset) FreeBlock{free};
        }
    }
};

struct Pools {
    std::mutex mutex;
    std::array<Pool, LargestPooled / Granule> bySize;
};

Pools& ThePools() {
    static auto& pools = *new Pools;  // Never destroyed: a component may outlive the statics.
    return pools;
}

size_t SizeClass(size_t size) {
    return (size + Granule - 1) / Granule;
}

}  // namespace

void* Allocate(size_t size) {
    if (!Pooled || size > LargestPooled) return ::operator new(size);
    Pools& pools = ThePools();
    const std::scoped_lock lock(pools.mutex);
    const size_t sizeClass = SizeClass(size);
    return pools.bySize[sizeClass - 1].Take(sizeClass * Granule);
}

void Free(void* memory, size_t size) noexcept {
    if (!memory) return;
    if (!Pooled || size > LargestPooled) return ::operator delete(memory, size);
    Pools& pools = ThePools();
    const std::scoped_lock lock(pools.mutex);
    Pool& pool = pools.bySize[SizeClass(size) - 1];
    pool.free = new (memory) FreeBlock{pool.free};
}

}  // namespace Engine::ComponentMemory
