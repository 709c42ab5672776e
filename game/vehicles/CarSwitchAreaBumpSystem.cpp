/*
 * Wires each spawned switch area to its two proxy colliders and carries out the exchange of
 * vehicles. A bump and a direct DriveParked call both end in Swap, which hands over the player,
 * places both vehicles and then records the new occupant in the area's switchWith. That field is
 * the shared state: it names who is parked, and DriveParked searches by it. A vehicle's driven
 * state is spread over its bumper flag, rigid body and collider, which are switched together
 * before listeners hear of the change.
 */
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpGroup.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/base/Check.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {
namespace {

// The switchable vehicle behind a scene object, if it is one.
CarSwitchBumperComponent* BumperOf(const Halden::SceneObject* object) {
    // Each missing link gives null, which both contact handlers read as "not a vehicle"; scenery
    // and loose objects therefore fall out here.
    if (object == nullptr) {
        return nullptr;
    }
    const auto* holder = object->GetComponent<Orvane::EntityComponent>();
    if (holder == nullptr || holder->owner() == nullptr) {
        return nullptr;
    }
    return holder->owner()->GetComponent<CarSwitchBumperComponent>();
}

// The bumper, body and collider are each optional; whichever exist are set to agree, so a parked
// vehicle is kinematic, without collisions and ignored by OnBump.
void SetVehicleDriven(Orvane::Entity* entity, bool driven) {
    if (CarSwitchBumperComponent* bumper = entity->GetComponent<CarSwitchBumperComponent>()) {
        bumper->isActive = driven;
    }
    if (auto* body = entity->sceneObject->GetComponent<Halden::Rigidbody>()) {
        body->isKinematic = !driven;
    }
    if (auto* collider = entity->sceneObject->GetComponent<Halden::Collider>()) {
        collider->SetEnabled(driven);
    }
}

}  // namespace

void CarSwitchAreaBumpSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CarSwitchAreaBumpSystem::OnSpawnedEntity>(this);
}

void CarSwitchAreaBumpSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CarSwitchAreaBumpComponent* area = nullptr;
    if (!entity->TryGetComponent(area)) {
        return;
    }
    Halden::Check(
        area->switchCol != nullptr && area->activatorCol != nullptr,
        "CarSwitchAreaBumpSystem: a switch area needs its bump (switchCol) and activator (activatorCol)");
    // The reset comes first because it puts the waiting vehicle on the spot; that vehicle must
    // already have its entity, as DisableVehicle below works on it.
    area->ResetRuntimeData();
    Halden::Check(area->switchWith->owner() != nullptr,
                  "CarSwitchAreaBumpSystem: the vehicle parked in a switch area never became an entity");
    // The callbacks hold plain pointers to this system and the area, and their tokens are not
    // kept, so both must live as long as the colliders can raise contacts.
    area->switchCol->OnEnterCollision.Subscribe(
        [this, area](const Halden::Collision& collision) { OnBump(*area, collision); });
    area->activatorCol->OnExitTrigger.Subscribe(
        [this, area](Halden::Collider& other) { OnLeaveActivator(*area, other); });
    DisableVehicle(area->switchWith->owner());
}

void CarSwitchAreaBumpSystem::OnBump(CarSwitchAreaBumpComponent& area, const Halden::Collision& collision) {
    CarSwitchBumperComponent* arriving = BumperOf(collision.sceneObject);
    if (arriving == nullptr || !arriving->isActive) {
        return;
    }
    // Disarmed before the swap: the parked vehicle is about to appear where the arriving one
    // touches the bump, with its isActive flag on, and could otherwise trigger a swap back.
    SetBumpArmed(area, false);
    Swap(area, *arriving);
}

void CarSwitchAreaBumpSystem::Swap(CarSwitchAreaBumpComponent& area, CarSwitchBumperComponent& arriving) {
    // Announced while switchWith still names the parked vehicle and before either vehicle has
    // moved.
    gameEvent->SetPlayerTractor(area.switchWith);

    Orvane::Entity* arrivingEntity = arriving.owner();
    Halden::Transform* arrivingTransform = arrivingEntity->transform;
    Halden::Transform* parkedTransform = area.switchWith->transform();
    // Detached from the area first, so the angles copied below are not taken relative to the
    // parking spot. The arriving vehicle's pose must be read before it is parked further down.
    parkedTransform->SetParent(nullptr);
    parkedTransform->SetPosition(arrivingTransform->position());
    parkedTransform->SetLocalEulerAngles(arrivingTransform->localEulerAngles());

    Orvane::Entity* parkedEntity = area.switchWith->owner();
    if (parkedEntity->GetComponent<CarSwitchBumperComponent>() != nullptr) {
        EnableVehicle(parkedEntity);
    }

    arrivingTransform->SetParent(area.owner()->transform);
    arrivingTransform->SetLocalPosition(glm::vec3(0.0f));
    arrivingTransform->SetLocalEulerAngles(glm::vec3(0.0f));
    DisableVehicle(arrivingEntity);

    // Written last, since everything above reaches the parked vehicle through the old value;
    // listeners to both switch events still see that old occupant.
    area.switchWith = arrivingEntity->sceneObject->GetComponent<Orvane::EntityComponent>();
    if (CarMovementComponent* car = arrivingEntity->GetComponent<CarMovementComponent>()) {
        car->motorForceMultiplier = 0.0f;
    }
}

bool CarSwitchAreaBumpSystem::DriveParked(Orvane::Entity* parked, Orvane::Entity* driven) {
    CarSwitchBumperComponent* arriving =
        driven != nullptr ? driven->GetComponent<CarSwitchBumperComponent>() : nullptr;
    if (arriving == nullptr) {
        return false;
    }
    bool swapped = false;
    entityManager->ForeachIf<CarSwitchAreaBumpGroup>([&](CarSwitchAreaBumpGroup& group) {
        CarSwitchAreaBumpComponent& area = *group.data1;
        // Areas are matched by occupant, so an empty one is skipped; the captured flag carries the
        // outcome out of the callback.
        if (area.switchWith == nullptr || area.switchWith->owner() != parked) {
            return true;
        }
        Swap(area, *arriving);
        swapped = true;
        return false;
    });
    return swapped;
}

void CarSwitchAreaBumpSystem::OnLeaveActivator(CarSwitchAreaBumpComponent& area, Halden::Collider& other) {
    if (BumperOf(other.sceneObject()) == nullptr) {
        return;
    }
    const glm::vec3 from = other.transform()->position();
    const glm::vec3 spot = area.owner()->transform->position();
    // Height is ignored and the limit is exclusive. With a radius of 5, leaving at an offset of
    // (3, 4) is a distance of 5 and keeps the bump disarmed; (4, 4) is about 5.66 and arms it.
    if (glm::distance(glm::vec2(from.x, from.z), glm::vec2(spot.x, spot.z)) > area.activatorRadius) {
        SetBumpArmed(area, true);
    }
}

void CarSwitchAreaBumpSystem::EnableVehicle(Orvane::Entity* entity) {
    SetVehicleDriven(entity, true);
    if (gameEvent->OnCarSwitchInto.handlerCount() > 0) {
        gameEvent->OnCarSwitchInto(entity);
    }
}

void CarSwitchAreaBumpSystem::DisableVehicle(Orvane::Entity* entity) {
    SetVehicleDriven(entity, false);
    if (gameEvent->OnCarSwitchOutOf.handlerCount() > 0) {
        gameEvent->OnCarSwitchOutOf(entity);
    }
}

void CarSwitchAreaBumpSystem::SetBumpArmed(CarSwitchAreaBumpComponent& area, bool armed) {
    Halden::SceneObject* bump = area.switchCol->sceneObject();
    if (auto* body = bump->GetComponent<Halden::Rigidbody>()) {
        body->isKinematic = !armed;
    }
    if (auto* collider = bump->GetComponent<Halden::Collider>()) {
        collider->SetEnabled(armed);
    }
}

}  // namespace Ploma
