#pragma once

namespace Halden {

// Registers the authored fields of the UI components (and the "SetInteractable"
// callback operation) so scenes and templates can build user interfaces.
// Idempotent.
void RegisterUiTypes();

}  // namespace Halden
