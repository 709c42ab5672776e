#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Halden {

// The browser's vibration pattern for a Vibrator pattern. A Vibrator pattern
// starts with a wait, the browser's (navigator.vibrate) with a buzz, so a
// leading wait becomes a zero-length buzz and that wait. Durations are
// clamped to what the browser takes (whole milliseconds, 0 to 10 s).
class WebVibrationPattern {
public:
    static constexpr std::int64_t MAX_MILLISECONDS = 10000;

    static std::vector<int> FromWaitFirst(std::span<const std::int64_t> pattern);
    static int Clamp(std::int64_t milliseconds);
};

}  // namespace Halden
