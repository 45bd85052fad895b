#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/base/Errors.h"

namespace Engine {
namespace Detail {

/// What the handles of one task or routine share: its coroutine, if it has one, its end, and who waits for that.
class Async : public std::enable_shared_from_this<Async> {
public:
    Async() = default;
    Async(const Async&) = delete;
    Async& operator=(const Async&) = delete;
    ~Async();

    /// Runs the coroutine up to its next wait, and if it ends there, those who waited for it.
    void Resume();

    /// Ends work that has no coroutine.
    void Finish();

    void RethrowError() const;

    std::coroutine_handle<> Coroutine;
    std::vector<std::weak_ptr<Async>> Waiters;
    std::exception_ptr Failure;
    bool Done = false;
    bool Stopped = false;      ///< It is never resumed again.
    bool LogsFailure = false;  ///< Nobody will await it, so nobody else would hear of an exception.
};

template <class T>
struct AsyncResult : Async {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> Result;
};

/// The part of a coroutine's promise that tasks and routines have in common.
struct Promise {
    Async* State = nullptr;

    std::suspend_always final_suspend() noexcept {
        State->Done = true;
        return {};
    }
    void unhandled_exception() { State->Failure = std::current_exception(); }
};

template <class T>
struct ResultPromise : Promise {
    void return_value(T result) { static_cast<AsyncResult<T>*>(State)->Result.emplace(std::move(result)); }
};

template <>
struct ResultPromise<void> : Promise {
    void return_void() {}
};

}  // namespace Detail

/// A result that comes later: poll it, or `co_await` it in a routine or another task. Main thread only.
///
/// A coroutine that returns a task runs at once, up to its first wait. The task and its copies own it: when the last
/// of them goes, the coroutine is destroyed where it waits, which cancels whatever it was waiting for. So work
/// awaited by a routine dies with that routine, and work that nobody awaits must be kept somewhere.
///
/// A coroutine takes its parameters by value. And g++ 12 frees twice an aggregate or a capturing lambda made inside a
/// `co_await` expression: name it on the line before.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::ResultPromise<T> {
        Task get_return_object() {
            auto state = std::make_shared<Detail::AsyncResult<T>>();
            state->Coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            this->State = state.get();
            return Task(std::move(state));
        }
        std::suspend_never initial_suspend() { return {}; }
    };

    /// No task: false, and never done.
    Task() = default;

    explicit operator bool() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->Done; }

    /// The result of a task that is done; or its exception, thrown again.
    std::add_lvalue_reference_t<T> Result() const {
        if (!IsDone()) throw InvalidOperationError("The task is not done");
        _state->RethrowError();
        if constexpr (!std::is_void_v<T>) return *_state->Result;
    }

    bool await_ready() const { return !_state || _state->Done; }
    void await_suspend(auto waiter) const { _state->Waiters.push_back(waiter.promise().State->weak_from_this()); }
    T await_resume() const {
        if constexpr (!std::is_void_v<T>) {
            if (!std::is_copy_constructible_v<T> || _state.use_count() == 1) return std::move(Result());
        }
        if constexpr (std::is_void_v<T> || std::is_copy_constructible_v<T>) return Result();
    }

private:
    template <class>
    friend class TaskSource;

    explicit Task(std::shared_ptr<Detail::AsyncResult<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::AsyncResult<T>> _state;
};

/// Makes a task out of a callback. Copies may travel to any thread, but it is completed on the main one (see
/// `MainThread::Post`), where those who wait for it go on at once. Only the first completion counts.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... Args>
    void SetResult(Args&&... result) const {
        if (_state->Done) return;
        _state->Result.emplace(std::forward<Args>(result)...);
        _state->Finish();
    }

    void SetException(std::exception_ptr error) const {
        if (_state->Done) return;
        _state->Failure = std::move(error);
        _state->Finish();
    }

private:
    std::shared_ptr<Detail::AsyncResult<T>> _state = std::make_shared<Detail::AsyncResult<T>>();
};

}  // namespace Engine
