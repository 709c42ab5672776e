#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class ParticleSystem;
}  // namespace Halden

namespace Ploma {

class HarvestStat;
class MovementStat;

// A vehicle's link to its stats: the car movement reads movementStat; the
// sower, cropper and harvest collector on the same entity read harvestStat.
// Nothing to reset.
class UpgradeReceiverComponent : public Orvane::IComponent {
public:
    // Properties
    HarvestStat* harvestStat = nullptr;
    MovementStat* movementStat = nullptr;
    // Played on every upgrade applied to this receiver.
    Halden::ParticleSystem* vfx = nullptr;

    static void RegisterType();
};

}  // namespace Ploma
