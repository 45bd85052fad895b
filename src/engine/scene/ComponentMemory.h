#pragma once

#include <cstddef>
#include <new>

namespace Engine::ComponentMemory {

/// Memory for components, from pools of blocks of one size each, so that components of one kind lie side by side
/// and a step over thousands of them reads memory in order instead of from all over the heap. A block that is
/// freed is used again for a component of the same size; the pools are never given back. Large components, and
/// every component in a build with the address sanitizer (which must see each one freed), come from the heap.
/// Any thread.
void* Allocate(size_t size);
void Free(void* memory, size_t size) noexcept;

}  // namespace Engine::ComponentMemory
