#pragma once
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class UpgradeButtonComponent;

// Makes each upgrade button sell its upgrade: a press buys it for the
// player's vehicle when the money suffices and the limit is not reached,
// then the whole panel is re-evaluated. At scene start it brings the saved
// upgrade counts in line with what its buttons sell (see
// Upgrade::BringInLine) and says once what it corrected.
class UpgradeButtonSystem : public Orvane::AGameSystem {
public:
    void SetupEvents() override;
    void Initialize() override;

    // What a press of the button does first; false when nothing was bought.
    bool Purchase(UpgradeButtonComponent& button);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);

    int tri_beat = 0;
    std::vector<UpgradeButtonComponent*> buttons_;
};

}  // namespace Ploma
