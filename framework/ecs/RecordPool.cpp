#include "framework/ecs/RecordPool.hpp"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PLOMA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PLOMA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PLOMA_POISON(p, n) ((void)(p), (void)(n))
#define PLOMA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Orvane {

RecordPool& RecordPool::Instance() {
    // Never destroyed: records may outlive every static (the asset store's
    // templates), and the slabs stay reachable from here for leak checks.
    static RecordPool* pool = new RecordPool();
    return *pool;
}

void* RecordPool::Allocate(std::size_t size) {
    if (size == 0 || size > MAX_POOLED_SIZE) {
        return ::operator new(size == 0 ? 1 : size);
    }
    const std::size_t bytes = ClassOf(size) * GRANULE;
    SizeClass& sizeClass = classes_[ClassOf(size)];
    ++live_;
    if (FreeBlock* block = sizeClass.free) {
        // Freed blocks sit poisoned under the address sanitizer, so a use
        // after free is still caught until the block is handed out again.
        PLOMA_UNPOISON(block, bytes);
        sizeClass.free = block->next;
        return block;
    }
    if (sizeClass.next == sizeClass.end) {
        const std::size_t count = sizeClass.slabBytes / bytes > 0 ? sizeClass.slabBytes / bytes : 1;
        sizeClass.slabBytes = std::min(2 * sizeClass.slabBytes, LAST_SLAB_BYTES);
        auto* slab = static_cast<std::byte*>(::operator new(count* bytes));
        slabs_.push_back(slab);
        PLOMA_POISON(slab, count * bytes);
        sizeClass.next = slab;
        sizeClass.end = slab + count * bytes;
    }
    std::byte* block = sizeClass.next;
    sizeClass.next += bytes;
    PLOMA_UNPOISON(block, bytes);
    return block;
}

void RecordPool::Free(void* block, std::size_t size) {
    if (block == nullptr) {
        return;
    }
    if (size == 0 || size > MAX_POOLED_SIZE) {
        ::operator delete(block);
        return;
    }
    const std::size_t bytes = ClassOf(size) * GRANULE;
    SizeClass& sizeClass = classes_[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    PLOMA_POISON(block, bytes);
    --live_;
}

}  // namespace Orvane
