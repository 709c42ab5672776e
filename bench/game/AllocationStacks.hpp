#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace PlomaBench {

// Where the frames allocate: with PLOMA_ALLOCATION_STACKS=FILE set, the call
// stack of every allocation the frame thread makes inside a recorded frame is
// kept, and at the end written to FILE grouped by level and stack, most
// frequent first, as "module offset" lines for `addr2line -f -C -e module`.
// Inert when the variable is unset.
class AllocationStacks {
public:
    AllocationStacks();
    ~AllocationStacks();
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;

    // Frame `frame` of level index `level` runs.
    void BeginFrame(std::size_t frame, int level);
    void EndFrame();
    // Records nothing before frame `until`, and forgets what was recorded from
    // frame `from` on
    // (a level change is found late: its loading frames lie before).
    void Mute(std::size_t from, std::size_t until);

private:
    struct Stack {
        int level = 0;
        std::size_t frame = 0;
        int depth = 0;
        void* pcs[28] = {};
    };
    static void Record(std::size_t size);
    void Write() const;

    std::string path_;
    std::vector<Stack> stacks_;
    std::size_t frame_ = 0;
    int level_ = 0;
    std::size_t muteUntil_ = 0;
};

}  // namespace PlomaBench
