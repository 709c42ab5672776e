/*
 * Keeps a short list pairing each pressed finger's browser identifier with its pointer id. Press
 * adds a pair, Find looks it up and Release erases it, which is what makes the id free again.
 */
#include "platform/backends/web/WebTouchIds.hpp"

#include <algorithm>

namespace Halden {

int WebTouchIds::Press(long identifier) {
    if (const std::optional<int> id = Find(identifier)) {
        return *id;
    }
    int id = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number. With ids 0 and 2 taken, the next
    // finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_.emplace_back(identifier, id);
    return id;
}

std::optional<int> WebTouchIds::Find(long identifier) const {
    const auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == identifier; });
    if (finger == fingers_.end()) {
        return std::nullopt;
    }
    return finger->second;
}

std::optional<int> WebTouchIds::Release(long identifier) {
    const auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == identifier; });
    if (finger == fingers_.end()) {
        return std::nullopt;
    }
    // The id is copied out first because erasing invalidates the iterator.
    const int id = finger->second;
    fingers_.erase(finger);
    return id;
}

}  // namespace Halden
