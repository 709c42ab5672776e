#pragma once

namespace Ploma {

// Registers the field's authored types (records, assets, arrangers) with the type registry.
void RegisterFieldTypes();

}  // namespace Ploma
