#pragma once
#include "framework/bus/HapticsType.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Halden {
class Vibrator;
}  // namespace Halden

namespace Orvane {

// Plays a short vibration when onVibrate is raised, unless the player turned
// vibration off (IsVibrationOn). Devices below API level 28 get shorter pulses.
class HapticsSystem : public AGameSystem {
public:
    static constexpr int LONG_PULSE_API_LEVEL = 28;

    // Plays on Halden::Vibrator::Current() unless given another one (not owned).
    explicit HapticsSystem(Halden::Vibrator* vibrator = nullptr);

    void SetupEvents() override;
    void Vibrate(HapticsType type);

private:
    Halden::Vibrator* vibrator_;
};

}  // namespace Orvane
