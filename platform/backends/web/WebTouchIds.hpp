#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace Halden {

// Gives each finger on the screen a small pointer id (0, 1, ...: the lowest
// one free when it goes down) in place of the browser's touch identifier,
// which can be any number (Safari's are large and change every touch).
class WebTouchIds {
public:
    // The finger's id; a finger already down keeps its id.
    int Press(long identifier);
    // The id of a finger that is down.
    std::optional<int> Find(long identifier) const;
    // Frees the finger's id; nothing for a finger that is not down.
    std::optional<int> Release(long identifier);
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    std::vector<std::pair<long, int>> fingers_;  // browser identifier, pointer id
};

}  // namespace Halden
