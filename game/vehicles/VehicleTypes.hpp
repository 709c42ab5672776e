#pragma once

namespace Ploma {

// Makes the vehicles' records and the proxy collider known to the loaders,
// with their authored fields. Idempotent.
void RegisterVehicleTypes();

}  // namespace Ploma
