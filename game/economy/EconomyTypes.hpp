#pragma once

namespace Ploma {

// Registers the economy's authored types (data assets, records) with the type registry.
void RegisterEconomyTypes();

}  // namespace Ploma
