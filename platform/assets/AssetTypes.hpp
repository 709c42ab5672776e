#pragma once

namespace Halden {

// Registers the engine's own asset types (ResourcesData). Called at start-up
// before the first load; calling it again does nothing.
void RegisterAssetTypes();

}  // namespace Halden
