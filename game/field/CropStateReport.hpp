#pragma once
#include <nlohmann/json_fwd.hpp>

#include "framework/ecs/Fwd.hpp"

namespace Ploma {

// The crop cycle's part of the run's state snapshot:
//   "crops": planted (in the field now), growing, grown, sownTotal,
//            harvestedTotal, the same per kind under "kinds", and the
//            ground rectangle the planted crops stand in as "area";
//   "collector": the harvesting vehicle's count and capacity;
//   "workingAreas": the driven vehicle's sowing and harvesting areas as
//                   world rectangles {"min": [x, z], "max": [x, z]}.
// Either vehicle may be null.
void ReportCropState(const Orvane::MasterSystem& master, const Orvane::Entity* driven,
                     const Orvane::Entity* harvester, nlohmann::json& snapshot);

}  // namespace Ploma
