#include "engine/base/Task.h"

#include <utility>

#include "engine/base/Log.h"

namespace Engine::Detail {

Async::~Async() {
    if (Coroutine) Coroutine.destroy();
}

void Async::Resume() {
    if (Stopped || Done) return;
    const auto alive = shared_from_this();  // The coroutine may drop its own last handle.
    Coroutine.resume();
    if (!Done) return;

    std::exchange(Coroutine, nullptr).destroy();
    if (LogsFailure) Log::Guard([this] { RethrowError(); });
    Finish();
}

void Async::Finish() {
    Done = true;
    for (const auto& waiter : std::exchange(Waiters, {})) {
        if (const auto waiting = waiter.lock()) waiting->Resume();
    }
}

void Async::RethrowError() const {
    if (Failure) std::rethrow_exception(Failure);
}

}  // namespace Engine::Detail
