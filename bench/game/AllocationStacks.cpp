/*
 * Samples the call stacks of allocations through a hook and totals them into a text report when
 * the recorder is destroyed. The constructor installs the hook, BeginFrame and EndFrame bound the
 * span in which Record stores stacks, and the destructor removes the hook before Write groups
 * them. The frame flag is per thread, so both frame calls must come from the thread being
 * measured.
 */
#include "bench/game/AllocationStacks.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include <dlfcn.h>
#include <execinfo.h>

#include "tests/support/AllocationCounter.hpp"

namespace PlomaBench {
namespace {
AllocationStacks* recording = nullptr;
// Only the frame thread's allocations count, as the counter's do.
thread_local bool inFrame = false;
// Room set aside before play, so that recording allocates nothing itself.
constexpr std::size_t MAX_STACKS = 400'000;
}  // namespace

AllocationStacks::AllocationStacks() {
    if (const char* path = std::getenv("PLOMA_ALLOCATION_STACKS")) {
        path_ = path;
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder now, not inside a frame
        stacks_.reserve(MAX_STACKS);
        recording = this;
        PlomaTest::SetAllocationHook(&AllocationStacks::Record);
    }
}

AllocationStacks::~AllocationStacks() {
    if (recording == this) {
        // Unhooked first: Write allocates, and Record must not append to the vector while it is
        // being read.
        PlomaTest::SetAllocationHook(nullptr);
        recording = nullptr;
        Write();
    }
}

void AllocationStacks::BeginFrame(std::size_t frame, int level) {
    frame_ = frame;
    level_ = level;
    inFrame = true;
}

void AllocationStacks::EndFrame() {
    inFrame = false;
}

void AllocationStacks::Mute(std::size_t from, std::size_t until) {
    // Mute(100, 160) keeps frame 99, drops 100 onwards and resumes recording at 160. Erasing keeps
    // the capacity, so the freed room is reused.
    std::erase_if(stacks_, [from](const Stack& s) { return s.frame >= from; });
    muteUntil_ = until;
}

void AllocationStacks::Record(std::size_t) {
    AllocationStacks* self = recording;
    // A full vector drops further stacks, because growing it would allocate inside the hook and
    // enter Record again.
    if (!inFrame || self == nullptr || self->frame_ < self->muteUntil_ ||
        self->stacks_.size() == self->stacks_.capacity()) {
        return;
    }
    Stack& s = self->stacks_.emplace_back();
    s.level = self->level_;
    s.frame = self->frame_;
    s.depth = backtrace(s.pcs, 28);
}

void AllocationStacks::Write() const {
    // Past the hook and the counter's own frames.
    constexpr int SKIP = 3;
    std::map<std::pair<int, std::vector<void*>>, std::size_t> counts;
    for (const Stack& s : stacks_) {
        // The min keeps the range valid for short stacks: depth 10 leaves 7 addresses, depth 2
        // leaves none.
        ++counts[{s.level, std::vector<void*>(s.pcs + std::min(SKIP, s.depth), s.pcs + s.depth)}];
    }
    std::vector<std::pair<std::size_t, const std::pair<int, std::vector<void*>>*>> sorted;
    for (const auto& [key, n] : counts) {
        // Points at the map's own keys, which stay put because the map no longer changes.
        sorted.emplace_back(n, &key);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    FILE* out = std::fopen(path_.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write the allocation stacks to %s\n", path_.c_str());
        return;
    }
    for (const auto& [n, key] : sorted) {
        std::fprintf(out, "== %zu allocations, level index %d\n", n, key->first);
        for (void* pc : key->second) {
            Dl_info info{};
            if (dladdr(pc, &info) != 0 && info.dli_fname != nullptr) {
                // The return address less one: inside the call.
                std::fprintf(
                    out, "%s 0x%zx\n", info.dli_fname,
                    static_cast<std::size_t>(static_cast<char*>(pc) - static_cast<char*>(info.dli_fbase)) -
                        1);
            }
        }
    }
    std::fclose(out);
    std::fprintf(stderr, "%zu allocation stacks written to %s\n", stacks_.size(), path_.c_str());
}

}  // namespace PlomaBench
