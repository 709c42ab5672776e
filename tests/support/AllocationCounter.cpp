/*
 * Replaces the global new and delete so tests can count allocations per thread and have a hook
 * told of each one. Plain and array forms go through Allocate, aligned forms through
 * AllocateAligned, and both call Count before asking the C library for memory. Because that memory
 * comes from malloc or aligned_alloc, each delete form can hand it to free.
 */
#include "tests/support/AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
// Starts from a constant, so it is usable by allocations made before main.
thread_local std::size_t allocations = 0;
PlomaTest::AllocationHook hook = nullptr;
thread_local bool inHook = false;

void Count(std::size_t size) {
    ++allocations;
    // Allocations made by the hook itself are counted but do not call it again, which would
    // recurse without end. If a hook allocates twice, one outer allocation adds 3 to the count and
    // runs the hook once.
    if (hook != nullptr && !inHook) {
        inHook = true;
        hook(size);
        inHook = false;
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would pass for a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128. A size
    // of 0 stays 0, and one whole alignment unit is requested instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

namespace PlomaTest {
std::size_t AllocationCount() {
    return allocations;
}
void SetAllocationHook(AllocationHook h) {
    hook = h;
}
}  // namespace PlomaTest

// ThreadSanitizer brings its own global new and delete, so under it nothing
// is counted (its pass leaves the allocation tests out).
#if defined(__SANITIZE_THREAD__)
#define PLOMA_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
// The feature test has an #if of its own because a compiler without __has_feature could not parse
// the call.
#define PLOMA_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef PLOMA_COUNT_ALLOCATIONS
#define PLOMA_COUNT_ALLOCATIONS 1
#endif

#if PLOMA_COUNT_ALLOCATIONS

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms ignore the size, as free does not need it.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// The nothrow forms too, so libraries that use them (Mesa's LLVM does) pair
// their new and delete through the same allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Allocate reports failure by throwing, and an exception leaving a noexcept function would end
    // the program, so it becomes the null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
// A delete expression does not pick this form; it runs when a constructor throws after the
// matching nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

#endif  // PLOMA_COUNT_ALLOCATIONS
