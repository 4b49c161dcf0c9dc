#pragma once
// Memory for coroutine frames and task states: size-class free lists, so that starting and
// finishing a coroutine costs a few instructions instead of a trip through the general heap.
// Freed blocks are kept for reuse by the same thread and are never returned to the system, so the
// memory held is the peak in use. Under AddressSanitizer it forwards to the general heap, so that
// use after free and leaks of frames are still caught.

#include <cstddef>

namespace engine::detail {

class FrameAllocator {
public:
    static void* Allocate(std::size_t size);
    // Pre: size is the size given to Allocate.
    static void Deallocate(void* block, std::size_t size) noexcept;
};

}  // namespace engine::detail
