#pragma once

#include "engine/base/MainThread.h"
#include "engine/scene/Routine.h"

/// Owns tasks, so that they run whether or not anybody awaits them, and never outlive the object that they work on.
/// Keep it as that object's last member. Main thread only.
class TaskGroup {
public:
    /// Answers with a task that mirrors `work`, and may be dropped or kept for any length of time. If the work is
    /// cancelled, that task ends in the next frame: with `resultIfCancelled`, or without one in an error.
    template <class T, class... Result>
    Engine::Task<T> Keep(Engine::Task<T> work, Result... resultIfCancelled) {
        const Engine::TaskSource<T> source;
        _routines.Start(Mirror(std::move(work), source, [=] {
            if constexpr (sizeof...(Result) > 0) {
                source.SetResult(resultIfCancelled...);
            } else {
                source.SetException(std::make_exception_ptr(Engine::InvalidOperationError("The work was cancelled")));
            }
        }));
        return source.GetTask();
    }

    void CancelAll() { _routines.StopAll(); }

private:
    /// Posts rather than calls, so that no waiter goes on in the middle of whatever cancelled the work.
    struct CancelNotice {
        std::function<void()> Deliver;

        ~CancelNotice() {
            if (Deliver) Engine::MainThread::Post(std::move(Deliver));
        }
    };

    template <class T>
    static Engine::Routine Mirror(Engine::Task<T> work, Engine::TaskSource<T> source, std::function<void()> onCancel) {
        CancelNotice notice{std::move(onCancel)};
        try {
            if constexpr (std::is_void_v<T>) {
                co_await work;
                source.SetResult();
            } else {
                source.SetResult(co_await work);
            }
        } catch (...) {
            source.SetException(std::current_exception());
        }
        notice.Deliver = nullptr;
    }

    Engine::RoutineGroup _routines;
};
