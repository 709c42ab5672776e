#pragma once

namespace Halden {

// Registers every engine component, asset type and built-in callback
// operation with the type registry. Idempotent; call before loading a file.
void RegisterEngineTypes();

}  // namespace Halden
