/*
 * Keeps small blocks on per-thread free lists, one for each 16-byte size class, and sends sizes of
 * zero or above 1 KiB to the general heap. Allocate() pops a list's head, refilling an empty list
 * from a new chunk, and Deallocate() pushes the block back. Blocks carry no header, so the size
 * alone tells both calls which list or heap a block belongs to.
 */
#include "engine/tasks/FrameAllocator.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_FRAME_ALLOCATOR_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_FRAME_ALLOCATOR_BYPASS 1
#endif
#endif

namespace engine::detail {

#if defined(ENGINE_FRAME_ALLOCATOR_BYPASS)

void* FrameAllocator::Allocate(std::size_t size) {
    return ::operator new(size);
}
void FrameAllocator::Deallocate(void* block, std::size_t size) noexcept {
    ::operator delete(block, size);
}

#else

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = 64;  // blocks up to 1 KiB; larger ones use the general heap
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so thread-local access needs no guard.
struct FreeLists {
    FreeBlock* heads[kClassCount];
};
thread_local FreeLists t_lists{};

// Rounds up to whole granules and counts from zero: 16 bytes give class 0, 17 give 1, 1024 give
// 63. Zero would wrap around, so callers exclude it first.
std::size_t ClassOf(std::size_t size) noexcept {
    return (size + kGranule - 1) / kGranule - 1;
}

FreeBlock* Refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    const std::size_t count = kChunkBytes / blockBytes;
    auto* chunk = static_cast<unsigned char*>(::operator new(count* blockBytes));
    FreeBlock* head = nullptr;
    // Carving from the end leaves the list in ascending address order. Class 2 has 48-byte blocks,
    // so one chunk yields 341.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = head;
        head = block;
    }
    return head;
}

}  // namespace

void* FrameAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > kClassCount * kGranule) {
        return ::operator new(size);
    }
    FreeBlock*& head = t_lists.heads[ClassOf(size)];
    if (head == nullptr) {
        head = Refill(ClassOf(size));
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void FrameAllocator::Deallocate(void* block, std::size_t size) noexcept {
    if (size == 0 || size > kClassCount * kGranule) {
        ::operator delete(block, size);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = t_lists.heads[ClassOf(size)];
    freed->next = head;
    head = freed;
}

#endif

}  // namespace engine::detail
