#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/MainThread.h"
#include "engine/base/Task.h"

/// A few threads for work that would stall a frame, such as reading or hashing a file.
namespace Engine::WorkerPool {

/// Queues a job, from any thread. An exception out of it is logged.
void Submit(std::function<void()> job);

/// Runs `work` on a worker; the task completes on the main thread with its result or its exception. The work runs
/// even if the task is dropped, so it must own what it touches.
template <class Work, class T = std::invoke_result_t<Work&>>
Task<T> Run(Work work) {
    const TaskSource<T> source;
    // The worker gives up its share of the source, so that only the main thread ever frees the task.
    Submit([shared = std::optional(source), work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                MainThread::Post([source = std::move(*shared)] { source.SetResult(); });
            } else {
                auto result = std::make_shared<T>(work());
                MainThread::Post([source = std::move(*shared), result = std::move(result)] {
                    source.SetResult(std::move(*result));
                });
            }
        } catch (...) {
            MainThread::Post(
                [source = std::move(*shared), error = std::current_exception()] { source.SetException(error); });
        }
    });
    return source.GetTask();
}

/// Finishes the queued jobs and joins the threads. A later job starts them again.
void Shutdown();

}  // namespace Engine::WorkerPool
