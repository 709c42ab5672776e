/*
 * Turns a pattern that begins with a wait into one that begins with a buzz, limiting each duration
 * on the way.
 */
#include "platform/backends/web/WebVibrationPattern.hpp"

#include <algorithm>

namespace Halden {

int WebVibrationPattern::Clamp(std::int64_t milliseconds) {
    // Clamping happens in 64 bits, before the cast, so a huge duration becomes 10000 rather than
    // wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, MAX_MILLISECONDS));
}

std::vector<int> WebVibrationPattern::FromWaitFirst(std::span<const std::int64_t> pattern) {
    std::vector<int> browser;
    if (pattern.empty()) {
        return browser;
    }
    browser.reserve(pattern.size() + 1);
    // The browser starts buzzing at once; a zero wait is simply dropped.
    if (Clamp(pattern[0]) > 0) {
        // {100, 50, 200} becomes {0, 100, 50, 200}, while {0, 50} becomes {50}. A negative wait
        // clamps to 0 and is dropped too.
        browser.push_back(0);
        browser.push_back(Clamp(pattern[0]));
    }
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        browser.push_back(Clamp(pattern[i]));
    }
    return browser;
}

}  // namespace Halden
