#include "support/Allocations.h"

#include <dlfcn.h>

namespace {

thread_local size_t allocations = 0;

}  // namespace

/// Counts, and hands on to the allocator that would have served: the standard one, or a sanitizer's.
void* operator new(size_t size) {
    static const auto next = reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_NEXT, "_Znwm"));
    ++allocations;
    return next(size);
}

size_t Support::CountAllocations(const std::function<void()>& work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}
