#pragma once

#include <cstddef>

namespace Engine {

/// Gives the thread that makes it a stack of its own for signal handlers while it lives, so that the handler of a
/// fatal signal still has room to run when the thread has overflowed its own stack. Does nothing on a thread that has
/// one already, such as the main thread once the crash agent reports fatal signals. Make one first thing in a
/// thread's body, and let it end with the thread; it belongs to that thread alone.
class SignalStack {
public:
    SignalStack();
    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;
    ~SignalStack();

private:
    void* _mapping = nullptr;  ///< The stack with a guard page below it; none when the thread had one already.
    size_t _size = 0;
};

}  // namespace Engine
