/*
 * Appends each vibration call to a list in call order instead of playing it, and logs one warning
 * at the first vibration.
 */
#include "platform/device/RecordingVibrator.hpp"

#include "platform/base/Log.hpp"

namespace Halden {

void RecordingVibrator::Vibrate(std::int64_t milliseconds) {
    WarnOnce();
    calls_.push_back({Call::Kind::Pulse, milliseconds, {}, -1});
}

void RecordingVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    WarnOnce();
    calls_.push_back(
        {Call::Kind::Pattern, 0, std::vector<std::int64_t>(pattern.begin(), pattern.end()), repeat});
}

// Gives no warning, since cancelling asks for no vibration.
void RecordingVibrator::Cancel() {
    calls_.push_back({Call::Kind::Cancel, 0, {}, -1});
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
        Log::Warning("this device has no vibrator: vibrations are recorded, not played");
    }
}

}  // namespace Halden
