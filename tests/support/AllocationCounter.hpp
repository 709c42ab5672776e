#pragma once
#include <cstddef>

namespace PlomaTest {

// Number of global operator new calls made so far on this thread (always 0
// under ThreadSanitizer, which replaces new itself).
std::size_t AllocationCount();

// Called on each counted allocation (on the allocating thread, never
// re-entered), to find where a frame allocates; null for none.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

// Counts allocations made while it is alive.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::size_t count() const { return AllocationCount() - start_; }

private:
    std::size_t start_;
};

}  // namespace PlomaTest
