#pragma once
#include <nlohmann/json_fwd.hpp>

#include "framework/ecs/Fwd.hpp"

namespace Ploma {

// The switch areas' part of the run's state snapshot, so an outside player
// can find them:
//   "switchAreas": [{"bump": [x, z], "parking": [x, z], "armed": true}, ...]
// "bump" is the centre of the bump to drive into, "parking" the spot where
// the waiting vehicle stands.
void ReportSwitchAreaState(const Orvane::MasterSystem& master, nlohmann::json& snapshot);

}  // namespace Ploma
