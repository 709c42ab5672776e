#include "platform/backends/web/WebFrameClock.hpp"

namespace Halden {
namespace {

// Animation frames come at the display's refresh with some jitter; a frame
// this share of an interval early still counts as on time.
constexpr double EARLY_SHARE = 0.25;

}  // namespace

std::optional<float> WebFrameClock::Advance(double nowMs, int targetFrameRate) {
    if (!started_) {
        started_ = true;
        lastMs_ = nowMs;
        deadlineMs_ = nowMs;
        return 0.0f;
    }
    if (targetFrameRate > 0) {
        const double interval = 1000.0 / targetFrameRate;
        const double due = deadlineMs_ + interval;
        if (nowMs < due - interval * EARLY_SHARE) {
            return std::nullopt;
        }
        // An early frame moves the schedule to it, so a display a little
        // faster than the target never drifts into a skipped frame; after a
        // stall, pace from now instead of rushing frames to catch up.
        deadlineMs_ = (nowMs < due || nowMs - due > interval) ? nowMs : due;
    }
    const double elapsed = nowMs > lastMs_ ? nowMs - lastMs_ : 0.0;
    lastMs_ = nowMs;
    return static_cast<float>(elapsed / 1000.0);
}

}  // namespace Halden
