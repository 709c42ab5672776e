/*
 * Keeps removal callbacks as a stack that Install pushes onto and Clear, also run by the
 * destructor, pops from the back.
 */
#include "platform/base/SessionScope.hpp"

namespace Halden {

SessionScope::~SessionScope() {
    Clear();
}

void SessionScope::Install(std::string slot, const std::function<void()>& install,
                           std::function<void()> remove) {
    if (install) {
        install();
    }
    // Recorded only after install has returned: if it throws, no slot is added and remove never
    // runs.
    slots_.push_back({std::move(slot), std::move(remove)});
}

void SessionScope::Clear() {
    // One at a time: a removal may look at what is still installed.
    while (!slots_.empty()) {
        // Taken off the list before its callback runs, so slots() called from there no longer
        // names it.
        Slot last = std::move(slots_.back());
        slots_.pop_back();
        if (last.remove) {
            last.remove();
        }
    }
}

std::vector<std::string> SessionScope::slots() const {
    std::vector<std::string> names;
    names.reserve(slots_.size());
    for (const Slot& s : slots_) {
        names.push_back(s.name);
    }
    return names;
}

}  // namespace Halden
