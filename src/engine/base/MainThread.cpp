#include "engine/base/MainThread.h"

#include <utility>

#include "engine/base/Log.h"

namespace Engine {

void CallQueue::Post(std::function<void()> call) {
    const std::scoped_lock lock(_mutex);
    _calls.push_back(std::move(call));
}

void CallQueue::Run() {
    for (const auto& call : Take()) {
        Log::Guard(call);
    }
}

void CallQueue::Clear() {
    Take();
}

std::vector<std::function<void()>> CallQueue::Take() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_calls, {});
}

void MainThread::Post(std::function<void()> call) {
    Completions().Post(std::move(call));
}

CallQueue& MainThread::Completions() {
    static auto& queue = *new CallQueue;
    return queue;
}

}  // namespace Engine
