#include "platform/backends/web/WebScenePixelRatio.hpp"

#include <algorithm>

namespace Halden {
namespace {

// A frame this much longer than the target's interval runs long (a 60 fps
// game that only makes 46); a shorter average counts as on time.
constexpr double LONG_SHARE = 1.3;
// Browsers pace animation frames at 60 Hz where nothing else is known.
constexpr int DISPLAY_RATE = 60;
// Longer than this is a pause (a debugger, a stalled tab), not drawing.
constexpr double PAUSE_MS = 2000.0;

}  // namespace

void WebScenePixelRatio::SetDeviceRatio(double deviceRatio) {
    if (deviceRatio == device_) {
        return;
    }
    device_ = deviceRatio;
    ratio_ = highest();
    windowFrames_ = 0;
    onTimeFrames_ = 0;
    waitFrames_ = FIRST_WAIT;
    trying_ = false;
}

double WebScenePixelRatio::highest() const {
    return std::min(device_, MAX);
}

double WebScenePixelRatio::lowest() const {
    return std::min(device_, MIN);
}

bool WebScenePixelRatio::OnFrame(double intervalMs, int targetFrameRate) {
    if (intervalMs <= 0.0 || intervalMs > PAUSE_MS) {
        return false;
    }
    window_[windowFrames_] = intervalMs;
    if (++windowFrames_ < WINDOW) {
        return false;
    }
    windowFrames_ = 0;
    // The median, so one slow frame (a level being built) moves nothing.
    std::nth_element(window_.begin(), window_.begin() + WINDOW / 2, window_.end());
    const double target = 1000.0 / (targetFrameRate > 0 ? targetFrameRate : DISPLAY_RATE);
    const bool runsLong = window_[WINDOW / 2] > target * LONG_SHARE;

    const double before = ratio_;
    if (runsLong) {
        if (trying_) {
            waitFrames_ = std::min(waitFrames_ * 2, LONGEST_WAIT);
            trying_ = false;
        }
        onTimeFrames_ = 0;
        ratio_ = std::max(lowest(), ratio_ - STEP);
    } else {
        onTimeFrames_ += WINDOW;
        if (trying_ && onTimeFrames_ >= FIRST_WAIT) {
            trying_ = false;  // the step up holds
        }
        if (!trying_ && ratio_ < highest() && onTimeFrames_ >= waitFrames_) {
            ratio_ = std::min(highest(), ratio_ + STEP);
            trying_ = true;
            onTimeFrames_ = 0;
        }
    }
    return ratio_ != before;
}

}  // namespace Halden
