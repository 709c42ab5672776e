#pragma once

namespace Halden {

// Registers the Animator with its controller records and enumerations;
// calling it again does nothing.
void RegisterAnimationTypes();

}  // namespace Halden
