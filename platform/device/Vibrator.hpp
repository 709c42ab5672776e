#pragma once
#include <cstdint>
#include <span>

namespace Halden {

// The device's vibration motor. Durations are in milliseconds; a pattern
// alternates waiting and vibrating, starting with a wait, and `repeat` is the
// index to loop back to (-1 plays it once).
class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Vibrate(std::span<const std::int64_t> pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    // The Android API level of the device; 0 where the device is no Android.
    virtual int apiLevel() const = 0;

    // The one the app installed, else a RecordingVibrator that only records.
    static Vibrator& Current();
    // Not owned; nullptr goes back to the recording one.
    static void SetCurrent(Vibrator* vibrator);
};

}  // namespace Halden
