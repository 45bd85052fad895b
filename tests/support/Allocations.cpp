#include "support/Allocations.h"

#include <dlfcn.h>

#include <fstream>
#include <string>

namespace {

thread_local size_t allocations = 0;

/// A line of /proc/self/status, such as "VmHWM:", in bytes.
size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        size_t kilobytes = 0;
        if (name == field && status >> kilobytes) return kilobytes << 10;
    }
    return 0;
}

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

size_t Support::PeakMemoryGrowth(const std::function<void()>& work) {
    std::ofstream("/proc/self/clear_refs") << "5";  // Sets the peak back to what is resident now.
    const size_t before = StatusBytes("VmRSS:");
    work();
    const size_t peak = StatusBytes("VmHWM:");
    return peak > before ? peak - before : 0;
}
