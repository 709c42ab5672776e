/*
 * Parks the area's waiting vehicle by making it a child of the area's entity, and registers the
 * area's scene properties. The vehicle must be assigned beforehand, or the reset fails its check.
 */
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void CarSwitchAreaBumpComponent::ResetRuntimeData() {
    Halden::Check(switchWith != nullptr,
                  "CarSwitchAreaBumpComponent: no vehicle parked in the area (switchWith)");
    Halden::Transform* parked = switchWith->transform();
    parked->SetParent(owner()->transform);
    // Zeroed after the change of parent, so both values are measured from the area: the vehicle
    // takes the spot's position and heading whatever pose it had before.
    parked->SetLocalPosition(glm::vec3(0.0f));
    parked->SetLocalEulerAngles(glm::vec3(0.0f));
}

void CarSwitchAreaBumpComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CarSwitchAreaBumpComponent, Orvane::IComponent>("CarSwitchAreaBumpComponent")
        .Required("switchCol", &CarSwitchAreaBumpComponent::switchCol)
        .Required("activatorCol", &CarSwitchAreaBumpComponent::activatorCol)
        .Required("switchWith", &CarSwitchAreaBumpComponent::switchWith)
        .Field("activatorRadius", &CarSwitchAreaBumpComponent::activatorRadius);
}

}  // namespace Ploma
