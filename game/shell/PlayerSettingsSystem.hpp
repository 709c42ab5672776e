#pragma once
#include "framework/systems/AGameSystem.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

// Puts the player's switches into effect at the scene's start (PlayerSettings::Apply),
// answers the game's questions about them from the preferences store (read
// again after each save of the settings, so a change in the settings panel
// counts at once, and not at every question: they come on every sale), and
// reports every switch, the sound's included, in the state snapshot's "settings".
class PlayerSettingsSystem : public Orvane::AGameSystem {
public:
    ~PlayerSettingsSystem() override;

    void Initialize() override;
    void SetupEvents() override;

private:
    bool IsVibrationOn() const;
    bool IsReducedMotion() const;
    const PlayerSettings& Current() const;

    mutable PlayerSettings settings_;
    mutable unsigned loaded_ = 0;  // the settings' generation read, 0 for none

    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
