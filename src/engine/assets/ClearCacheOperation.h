#pragma once

#include "engine/assets/FileStore.h"
#include "engine/assets/OperationResult.h"
#include "engine/base/Task.h"

namespace Engine {

/// Deletes the cached files that a manifest does not name, for one time slice a frame from the next frame on.
/// `co_await` it for the result. Dropping its last copy stops it. Main thread only.
class [[nodiscard]] ClearCacheOperation {
public:
    ClearCacheOperation(const FileStore& store, const Manifest& manifest);

    /// The longest time that an operation works for in one frame, in milliseconds; no limit at first.
    static void SetTimeSlice(int64_t milliseconds);

    /// From 0 to 1.
    float Progress() const { return *_progress; }
    bool IsDone() const { return _work.IsDone(); }

    bool await_ready() const { return IsDone(); }
    void await_suspend(auto waiter) const { _work.await_suspend(waiter); }
    OperationResult await_resume() const { return _work.Result(); }

private:
    std::shared_ptr<float> _progress = std::make_shared<float>();
    Task<OperationResult> _work;
};

}  // namespace Engine
