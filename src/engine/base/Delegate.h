#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace Engine {

template <class Signature>
class Delegate;

/// A callable that can be found again. Two delegates are equal when they bind the same method to the same target,
/// or the same plain function; one made from a lambda equals only its own copies.
///
/// A delegate whose target is an `Object` turns false when that is destroyed. Any other target must outlive it.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function>
    Delegate(Function function) requires(!std::same_as<Function, Delegate> &&
                                         std::is_invocable_r_v<Result, Function&, Args...>)
        : _call(std::make_shared<const Call>(function)) {
        if constexpr (std::is_pointer_v<Function>) {
            Identify(nullptr, function);
        } else {
            Identify(_call.get(), nullptr);
        }
    }

    /// `{this, &Panel::OnClick}`. With a lambda in place of the method, the target only bounds its life.
    template <class Target, class Function>
    Delegate(Target* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            _call = std::make_shared<const Call>(
                [=](Args... args) -> Result { return Result((target->*function)(std::forward<Args>(args)...)); });
            Identify(target, function);
        } else {
            *this = Delegate(std::move(function));
        }
        if constexpr (std::derived_from<Target, Object>) _owner = target;
    }

    explicit operator bool() const { return _call && *_call && !_owner.IsDead(); }

    bool operator==(const Delegate& other) const {
        return _target == other._target && _function == other._function && _owner == other._owner;
    }

    Result operator()(Args... args) const {
        if (!*this) throw NullReferenceError("A callback is not set, or its target has been destroyed");
        const auto call = _call;  // The callee may overwrite this delegate.
        return (*call)(std::forward<Args>(args)...);
    }

private:
    using Call = std::function<Result(Args...)>;

    template <class Pointer>
    void Identify(const void* target, Pointer function) {
        _target = target;
        if constexpr (!std::is_null_pointer_v<Pointer>) std::memcpy(_function.data(), &function, sizeof function);
    }

    std::shared_ptr<const Call> _call;
    const void* _target = nullptr;
    std::array<uintptr_t, 2> _function{};
    Ref<const Object> _owner;
};

/// A list of delegates, called in the order in which they were added. Main thread only.
///
/// A listener may change or destroy the list: one added during a call waits for the next, and one removed during a
/// call, or whose target is destroyed, is skipped. An exception ends the call and reaches the caller.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    void Add(Listener listener) {
        auto entries = LiveEntries();
        entries->push_back(std::make_shared<Listener>(std::move(listener)));
        _entries = std::move(entries);
    }

    /// Moves the last listener equal to this one to the end, or adds it there. A call under way still reaches it, in
    /// its old place: it has not been removed.
    void MoveToEnd(Listener listener) {
        auto entries = LiveEntries();
        const auto found =
            std::find_if(entries->rbegin(), entries->rend(), [&](const auto& entry) { return *entry == listener; });
        if (found == entries->rend()) {
            entries->push_back(std::make_shared<Listener>(std::move(listener)));
        } else {
            const auto entry = *found;
            entries->erase(std::next(found).base());
            entries->push_back(entry);
        }
        _entries = std::move(entries);
    }

    /// Removes the last listener equal to this one, if there is any.
    void Remove(const Listener& listener) {
        if (const auto entry = FindLast(listener)) {
            *entry = nullptr;
            _entries = LiveEntries();
        }
    }

    bool Contains(const Listener& listener) const { return FindLast(listener) != nullptr; }

    void Clear() {
        if (const auto entries = std::move(_entries)) {
            for (const auto& entry : *entries) {
                *entry = nullptr;
            }
        }
    }

    bool IsEmpty() const { return !_entries || _entries->empty(); }

    void operator()(Args... args) const {
        if (const auto entries = _entries) {
            for (const auto& entry : *entries) {
                if (*entry) (*entry)(args...);
            }
        }
    }

private:
    using Entries = std::vector<std::shared_ptr<Listener>>;

    std::shared_ptr<Entries> LiveEntries() const {
        auto entries = _entries ? std::make_shared<Entries>(*_entries) : std::make_shared<Entries>();
        std::erase_if(*entries, [](const auto& entry) { return !*entry; });
        return entries;
    }

    std::shared_ptr<Listener> FindLast(const Listener& listener) const {
        for (size_t i = _entries ? _entries->size() : 0; i-- > 0;) {
            if (*(*_entries)[i] == listener) return (*_entries)[i];
        }
        return nullptr;
    }

    std::shared_ptr<const Entries> _entries;  ///< Replaced, never changed, so that a running call keeps its own.
};

}  // namespace Engine
