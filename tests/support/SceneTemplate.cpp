/*
 * Copies a named template out of the shared asset store into a scene and places the copy, so that
 * a test gets a ready object from one call.
 */
#include "tests/support/SceneTemplate.hpp"

#include <string>

#include "platform/assets/AssetStore.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace PlomaTest {

Halden::SceneObject* SpawnTemplate(Halden::Scene& scene, std::string_view templateName, glm::vec3 position,
                                   float heading) {
    Halden::SceneObject* original = Halden::AssetStore::Instance().FindTemplate(templateName);
    // An unknown name gives a null pointer, so this stands ahead of the dereference in
    // Instantiate.
    Halden::Check(original != nullptr,
                  "SpawnTemplate: no template named \"" + std::string(templateName) + "\"");
    Halden::SceneObject* copy = scene.Instantiate(*original);
    copy->transform().SetPosition(position);
    copy->transform().SetEulerAngles(glm::vec3(0.0f, heading, 0.0f));
    return copy;
}

}  // namespace PlomaTest
