#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Halden {

// The one Euler convention of the engine: angles in degrees, applied Z, then
// X, then Y (left-handed, Y up). Authored rotations and Transform share it.
glm::quat EulerDegreesToQuat(const glm::vec3& degrees);

}  // namespace Halden
