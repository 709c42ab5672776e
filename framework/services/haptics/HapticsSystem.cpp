/*
 * Turns each onVibrate event into a device vibration, choosing pulse lengths by the device's API
 * level.
 */
#include "framework/services/haptics/HapticsSystem.hpp"

#include <array>
#include <cstdint>

#include "framework/bus/GameEvent.hpp"
#include "platform/device/Vibrator.hpp"

namespace Orvane {

HapticsSystem::HapticsSystem(Halden::Vibrator* vibrator) : vibrator_(vibrator) {}

void HapticsSystem::SetupEvents() {
    gameEvent->onVibrate.Subscribe<&HapticsSystem::Vibrate>(this);
}

void HapticsSystem::Vibrate(HapticsType type) {
    // While nothing answers IsVibrationOn, vibration counts as on; Tiny never plays.
    if (type == HapticsType::Tiny || (gameEvent->IsVibrationOn.IsAnswered() && !gameEvent->IsVibrationOn())) {
        return;
    }
    Halden::Vibrator& device = vibrator_ != nullptr ? *vibrator_ : Halden::Vibrator::Current();
    const bool longPulses = device.apiLevel() >= LONG_PULSE_API_LEVEL;
    switch (type) {
        case HapticsType::Light:
            device.Vibrate(longPulses ? 40 : 10);
            break;
        case HapticsType::Medium:
            device.Vibrate(longPulses ? 60 : 20);
            break;
        case HapticsType::Success: {
            const std::int64_t pulse = longPulses ? 60 : 20;
            // Alternating waits and pulses in milliseconds, starting with a wait: 0, 20, 50, 20
            // buzzes twice within 90 ms on older devices. The -1 below means no repeat.
            const std::array<std::int64_t, 4> pattern{0, pulse, 50, pulse};
            device.Vibrate(pattern, -1);
            break;
        }
        default:
            break;  // a number that names no type plays nothing
    }
}

}  // namespace Orvane
