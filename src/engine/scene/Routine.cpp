/*
 * Starts coroutines, parks them while they wait and resumes them when the wait is over. Start runs
 * a routine up to its first wait, which enters itself in one list shared by all groups; ResumeDue
 * goes through that list. A group owns its routines, while the list holds weak pointers, so the
 * entry of a routine that is gone drops out.
 */
#include "engine/scene/Routine.h"

#include <utility>

#include "engine/base/Time.h"

namespace Engine {
namespace {

/// Keeps the rounding in a sum of frame times from costing a wait an extra frame.
constexpr double Tolerance = 1e-6;

struct Waiting {
    std::weak_ptr<Detail::Async> waiter;
    const Wait* wait;  ///< Lives in the waiter's coroutine.
    int64_t sinceFrame;
};

std::vector<Waiting>& WaitList() {
    static auto& list = *new std::vector<Waiting>;
    return list;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<Detail::Async>();
    state->Coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    State = state.get();
    return Routine(std::move(state));
}

bool Routine::await_ready() const {
    _state->Resume();
    return _state->Done;
}

RoutineId RoutineGroup::Start(Routine routine) {
    std::erase_if(_routines, [](const auto& running) { return running->Done; });
    routine._state->LogsFailure = true;
    // Listed before it runs, so that it can be stopped from within its first step.
    _routines.push_back(routine._state);
    routine._state->Resume();
    return routine._state;
}

void RoutineGroup::Stop(const RoutineId& routine) {
    if (const auto running = routine.lock(); running && std::erase(_routines, running) > 0) running->Stopped = true;
}

void RoutineGroup::StopAll() {
    for (const auto& running : std::exchange(_routines, {})) {
        running->Stopped = true;
    }
}

void Wait::Enlist(Detail::Async& waiter) {
    WaitList().push_back({waiter.weak_from_this(), this, Time::FrameCount()});
}

void Wait::ResumeDue() {
    auto& list = WaitList();
    // By index: a resumed routine appends its next wait.
    for (size_t i = 0; i < list.size() && list[i].sinceFrame < Time::FrameCount(); ++i) {
        // The wait lies in the waiter's coroutine, so it may be read only while the waiter is
        // locked.
        if (const auto waiter = list[i].waiter.lock(); waiter && list[i].wait->IsOver()) {
            // Marks the entry as spent before Resume, which may enlist a new wait and so move the
            // list's elements.
            list[i].waiter.reset();
            waiter->Resume();
        }
    }
    std::erase_if(list, [](const Waiting& waiting) { return waiting.waiter.expired(); });
}

Seconds::Seconds(double seconds) : _end(Time::GameTime() + seconds) {}

bool Seconds::IsOver() const {
    // Ten frames of 0.1 add up to 0.9999999999999999, which must still end a wait of 1.
    return Time::GameTime() + Tolerance >= _end;
}

RealSeconds::RealSeconds(double seconds) : _end(Time::RealTime() + seconds) {}

bool RealSeconds::IsOver() const {
    return Time::RealTime() + Tolerance >= _end;
}

}  // namespace Engine
