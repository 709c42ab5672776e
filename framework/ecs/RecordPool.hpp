#pragma once
#include <cstddef>
#include <vector>

namespace Orvane {

// Where component records live: records of one size share slabs, handed out
// in order, so the records of one type that a pass walks lie side by side
// instead of between their holders, entities and lists. Freed blocks are
// reused by the next record of that size. Slabs are kept for the life of the
// process (records come and go through the pool; the peak is what counts).
// Main thread only, like everything that makes records.
class RecordPool {
public:
    // Blocks are multiples of 8 bytes from 16-byte aligned slabs, so a block
    // whose size is a multiple of 16 (every record aligned to 16 is) is
    // 16-aligned, and a 24-byte record takes 24 bytes, not 32.
    static constexpr std::size_t GRANULE = 8;
    static constexpr std::size_t MAX_POOLED_SIZE = 1024;  // larger records use the heap as is
    // A size's first slab, and the most a slab grows to: each next slab of a
    // size is twice the one before, so a size of a few records stays small
    // and the records of a field of crops lie in long runs.
    static constexpr std::size_t FIRST_SLAB_BYTES = 16 * 1024;
    static constexpr std::size_t LAST_SLAB_BYTES = 256 * 1024;

    static RecordPool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

    // Blocks handed out and not yet freed, over all sizes; for tests.
    std::size_t liveBlocks() const { return live_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;  // unused part of the newest slab
        std::byte* end = nullptr;
        std::size_t slabBytes = FIRST_SLAB_BYTES;  // of the next slab
    };

    static std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE; }

    SizeClass classes_[MAX_POOLED_SIZE / GRANULE + 1];
    std::vector<std::byte*> slabs_;
    std::size_t live_ = 0;
};

}  // namespace Orvane
