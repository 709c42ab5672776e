#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class UpgradeButtonComponent;

// Makes each upgrade button sell its upgrade: a press buys it for the
// player's vehicle when the money suffices and the limit is not reached,
// then the whole panel is re-evaluated.
class UpgradeButtonSystem : public Orvane::AGameSystem {
public:
    void SetupEvents() override;

    // What a press of the button does first; false when nothing was bought.
    bool Purchase(UpgradeButtonComponent& button);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);

    int tri_beat = 0;
};

}  // namespace Ploma
