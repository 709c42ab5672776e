#include "platform/base/EulerAngles.hpp"

#include <glm/trigonometric.hpp>

namespace Halden {

// Quaternion products act from right to left. With (90, 0, 90), the X axis first turns to Y about
// Z, then to Z about X.
glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Z first, then X, then Y.
    return glm::normalize(qy * qx * qz);
}

}  // namespace Halden
