#pragma once

namespace Ploma {

// The scene-glue records and behaviours in the type registry, and the
// authored callback operations that invoke the material setters.
void RegisterGuidanceTypes();

}  // namespace Ploma
