#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Fwd.hpp"

namespace PlomaTest {

// A copy in `scene` of the authored template of that name, placed with a
// heading about Y.
Halden::SceneObject* SpawnTemplate(Halden::Scene& scene, std::string_view templateName, glm::vec3 position,
                                   float heading = 0.0f);

}  // namespace PlomaTest
