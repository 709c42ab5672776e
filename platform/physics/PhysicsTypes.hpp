#pragma once

namespace Halden {

// Registers the authored fields of the rigid body and the colliders with the
// type registry. Called once at start-up; calling it again does nothing.
void RegisterPhysicsTypes();

}  // namespace Halden
