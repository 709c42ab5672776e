#pragma once
#include <nlohmann/json_fwd.hpp>

#include "framework/ecs/Fwd.hpp"

namespace Ploma {

// Where the areas a player drives into are, so an outside player can find
// them in the run's state snapshot:
//   "switchAreas": [{"bump": [x, z], "parking": [x, z], "armed": true}, ...]
//       "bump" is the centre of the bump to drive into, "parking" the spot
//       where the waiting vehicle stands;
//   "sellArea": {"min": [x, z], "max": [x, z]}, the selling area by the truck;
//   "upgradeArea": the same for the area that opens the upgrade panel.
// `sellUi` (the entity with the selling and upgrade areas) may be null.
void ReportAreaState(const Orvane::MasterSystem& master, const Orvane::Entity* sellUi,
                     nlohmann::json& snapshot);

}  // namespace Ploma
