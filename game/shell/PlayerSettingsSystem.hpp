#pragma once
#include "framework/systems/AGameSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

// Puts the player's switches into effect at the scene's start (PlayerSettings::Apply),
// answers the game's questions about them from the preferences store (read
// at each question, so a change in the settings panel counts at once), and
// reports every switch, the sound's included, in the state snapshot's "settings".
class PlayerSettingsSystem : public Orvane::AGameSystem {
public:
    ~PlayerSettingsSystem() override;

    void Initialize() override;
    void SetupEvents() override;

private:
    bool IsVibrationOn() const;
    bool IsReducedMotion() const;

    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
