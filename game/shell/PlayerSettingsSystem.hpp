#pragma once
#include "framework/systems/AGameSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

// Answers the game's questions about the player's switches from the
// preferences store (read at each question, so a change in the settings
// panel counts at once), and reports every switch, the sound's included,
// in the state snapshot's "settings".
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
