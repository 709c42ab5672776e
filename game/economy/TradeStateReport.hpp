#pragma once
#include <nlohmann/json_fwd.hpp>

#include "framework/ecs/Fwd.hpp"

namespace Ploma {

// Adds the load and the money to the run's state snapshot: the harvester's
// collector label, its trailer, the truck and the money counter with the
// money still on its way. Either entity may be missing.
void ReportTradeState(const Orvane::Entity* harvester, const Orvane::Entity* ui, nlohmann::json& snapshot);

}  // namespace Ploma
