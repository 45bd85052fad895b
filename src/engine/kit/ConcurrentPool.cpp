#include "engine/kit/ConcurrentPool.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

/// Of each class. Without a limit, a caller who makes its objects itself would fill the pool for ever.
constexpr size_t MaxIdle = 1024;

struct ConcurrentPoolState {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<IPoolObject>>> idle;
};

ConcurrentPoolState& TheConcurrentPoolState() {
    static auto& state = *new ConcurrentPoolState;
    return state;
}

}  // namespace

void ConcurrentPool::Release(std::unique_ptr<IPoolObject> object) {
    if (!object) return;
    const IPoolObject& released = *object;
    const std::scoped_lock lock(TheConcurrentPoolState().mutex);
    auto& idle = TheConcurrentPoolState().idle[typeid(released)];
    if (idle.size() < MaxIdle) idle.push_back(std::move(object));
}

std::unique_ptr<IPoolObject> ConcurrentPool::Take(std::type_index type) {
    const std::scoped_lock lock(TheConcurrentPoolState().mutex);
    auto& idle = TheConcurrentPoolState().idle[type];
    if (idle.empty()) return nullptr;
    auto object = std::move(idle.back());
    idle.pop_back();
    return object;
}

}  // namespace Engine
