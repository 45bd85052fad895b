#include "engine/base/SignalStack.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace Engine {
namespace {

/// Room for a handler that writes a backtrace.
constexpr size_t LeastSize = 64 * 1024;

}  // namespace

SignalStack::SignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;

    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t size = std::max<size_t>(LeastSize, SIGSTKSZ);
    // A handler that overran the stack would write over whatever lies below it; the guard page stops it there.
    void* mapping = mmap(nullptr, page + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return;  // The thread runs on without one, as it would have.
    mprotect(mapping, page, PROT_NONE);

    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + page;
    stack.ss_size = size;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(mapping, page + size);
        return;
    }
    _mapping = mapping;
    _size = page + size;
}

SignalStack::~SignalStack() {
    if (!_mapping) return;
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
    munmap(_mapping, _size);
}

}  // namespace Engine
