#include "platform/device/RecordingVibrator.hpp"

#include "platform/base/Log.hpp"

namespace Halden {

void RecordingVibrator::Vibrate(std::int64_t milliseconds) {
    WarnOnce();
    if (calls_.size() < MAX_CALLS) {
        calls_.push_back({Call::Kind::Pulse, milliseconds, {}, -1});
    }
}

void RecordingVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    WarnOnce();
    if (calls_.size() < MAX_CALLS) {
        calls_.push_back(
            {Call::Kind::Pattern, 0, std::vector<std::int64_t>(pattern.begin(), pattern.end()), repeat});
    }
}

void RecordingVibrator::Cancel() {
    if (calls_.size() < MAX_CALLS) {
        calls_.push_back({Call::Kind::Cancel, 0, {}, -1});
    }
}

int RecordingVibrator::apiLevel() const {
    ++apiLevelReads_;
    return apiLevel_;
}

// Leaves `warned_` set, so the warning does not come again after clearing.
void RecordingVibrator::Clear() {
    calls_.clear();
    apiLevelReads_ = 0;
}

void RecordingVibrator::WarnOnce() {
    if (!warned_) {
        warned_ = true;
        // A note, not a warning: a desktop or a headless run has no motor, and that is no fault.
        Log::Message("this device has no vibrator: vibrations are recorded, not played");
    }
}

}  // namespace Halden
