#pragma once

#include <functional>

#include "engine/base/Task.h"

namespace Engine {

/// Work that spans frames: a coroutine that waits with `co_await` for one of the waits below, a `Task` or another
/// routine. It does nothing until it is started (see `Component::StartRoutine`) or awaited; then it runs at once, up
/// to its first wait. The cautions given at `Task` hold here too. Main thread only.
class [[nodiscard]] Routine {
public:
    struct promise_type : Detail::ResultPromise<void> {
        Routine get_return_object();
        std::suspend_always initial_suspend() { return {}; }
    };

    Routine(Routine&&) = default;
    Routine& operator=(Routine&&) = default;

    bool await_ready() const;
    void await_suspend(auto waiter) const { _state->Waiters.push_back(waiter.promise().State->weak_from_this()); }
    void await_resume() const { _state->RethrowError(); }

private:
    friend class RoutineGroup;

    explicit Routine(std::shared_ptr<Detail::Async> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::Async> _state;
};

/// Names a started routine, without keeping it alive.
using RoutineId = std::weak_ptr<Detail::Async>;

/// Owns running routines, which end with it. An exception out of one is logged. Every component has a group; a plain
/// class that needs routines keeps its own, as its last member.
class RoutineGroup {
public:
    RoutineGroup() = default;
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;
    ~RoutineGroup() { StopAll(); }

    RoutineId Start(Routine routine);

    /// A routine that is stopped while it runs goes on to its next wait, and no further.
    void Stop(const RoutineId& routine);
    void StopAll();

private:
    std::vector<std::shared_ptr<Detail::Async>> _routines;
};

/// Something to `co_await` that is looked at once a frame, after the updates, from the next frame on.
class Wait {
public:
    bool await_ready() const { return false; }
    void await_suspend(auto waiter) { Enlist(*waiter.promise().State); }
    void await_resume() const {}

    /// Resumes those whose wait is over, in the order in which they began to wait. The frame calls it.
    static void ResumeDue();

protected:
    ~Wait() = default;

private:
    virtual bool IsOver() const = 0;
    void Enlist(Detail::Async& waiter);
};

class NextFrame final : public Wait {
    bool IsOver() const override { return true; }
};

/// Waits in game time, which the time scale slows or stops.
class Seconds final : public Wait {
public:
    explicit Seconds(double seconds);

private:
    bool IsOver() const override;

    double _end;
};

class RealSeconds final : public Wait {
public:
    explicit RealSeconds(double seconds);

private:
    bool IsOver() const override;

    double _end;
};

}  // namespace Engine
