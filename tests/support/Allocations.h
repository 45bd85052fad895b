#pragma once

#include <cstddef>
#include <functional>

namespace Support {

/// How often `work` calls `operator new` on this thread, in the library or in the test.
size_t CountAllocations(const std::function<void()>& work);

}  // namespace Support
