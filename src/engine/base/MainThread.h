#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

/// Calls that any thread hands in and the main thread runs, in that order.
class CallQueue {
public:
    void Post(std::function<void()> call);

    /// Runs the calls posted so far. An exception is logged, and the next call runs.
    void Run();

    /// Drops the calls that have not run.
    void Clear();

private:
    std::vector<std::function<void()>> Take();

    std::mutex _mutex;
    std::vector<std::function<void()>> _calls;
};

/// How other threads hand their results to the frame.
namespace MainThread {

/// Runs `call` on the main thread, after the routines of the running frame or the next. Any thread.
void Post(std::function<void()> call);

/// The calls posted that way; the frame runs them.
CallQueue& Completions();

}  // namespace MainThread

}  // namespace Engine
