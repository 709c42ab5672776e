/*
 * Gives the vehicle tests a scene, its physics and the game's vehicle systems without the rest of
 * the game. The constructor prepares the types and the current scene, objects are then spawned,
 * and Start builds the systems and connects the bus. After that Step and Frame drive the systems
 * by hand. The master system owns the bus, so bus(), Step and Frame need Start to have run.
 */
#include "tests/game/vehicles/VehicleTestWorld.hpp"

#include <utility>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CameraSystem.hpp"
#include "game/vehicles/CarAppearanceSystem.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "game/vehicles/CarMovementVFXSystem.hpp"
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"
#include "game/vehicles/CarSwitchBumperSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/SceneTemplate.hpp"

namespace VehicleTest {

namespace {

// Called from the initializer list, where the physics reference has to be bound. It relies on the
// scene being declared before that reference and thus already built.
Halden::PhysicsWorld& PrepareWorld(Halden::Scene& scene) {
    Ploma::InstallGameTypes();
    Orvane::ECSDefinition::Init();
    Halden::Scene::SetCurrent(&scene);
    return scene.Service<Halden::PhysicsWorld>();
}

}  // namespace

VehicleWorld::VehicleWorld() : scene("VehicleTest"), physics(PrepareWorld(scene)) {}

// Runs before the members go. The master system is declared last and is destroyed first, while the
// scene still exists.
VehicleWorld::~VehicleWorld() {
    Halden::Scene::SetCurrent(nullptr);
}

Halden::SceneObject* VehicleWorld::Spawn(std::string_view templateName, glm::vec3 position, float heading) {
    return PlomaTest::SpawnTemplate(scene, templateName, position, heading);
}

Halden::SceneObject* VehicleWorld::Car(glm::vec3 position, float heading) {
    Halden::SceneObject* car = scene.CreateObject("Car");
    car->transform().SetPosition(position);
    car->transform().SetEulerAngles(glm::vec3(0.0f, heading, 0.0f));
    auto* body = car->AddComponent<Halden::Rigidbody>();
    car->AddComponent<Halden::BoxCollider>()->size = glm::vec3(2.0f, 2.0f, 3.0f);
    auto record = std::make_unique<Ploma::CarMovementComponent>();
    // No template wires this record, so its body is set by hand.
    record->rb = body;
    car->AddComponent<Orvane::EntityComponent>()->components.push_back(std::move(record));
    return car;
}

// `driven` must not be null when a camera rig is given, since the camera system is built from its
// transform.
void VehicleWorld::Start(const std::vector<Orvane::EntityComponent*>& announce,
                         Orvane::EntityComponent* driven, Orvane::EntityComponent* cameraRig,
                         const std::function<void()>& beforeAnnounce) {
    // Conversion is finished for the whole list before a system is built or an entity announced.
    for (Orvane::EntityComponent* holder : announce) {
        holder->ToEntity();
    }
    player = driven;
    std::vector<std::unique_ptr<Orvane::AGameSystem>> systems;
    systems.push_back(std::make_unique<Ploma::CarMovementSystem>());
    systems.push_back(std::make_unique<Ploma::CarMovementVFXSystem>());
    systems.push_back(std::make_unique<Ploma::CarSwitchBumperSystem>());
    systems.push_back(std::make_unique<Ploma::CarSwitchAreaBumpSystem>());
    systems.push_back(std::make_unique<Ploma::CarAppearanceSystem>());
    if (cameraRig != nullptr) {
        // A rig that is also in `announce` passes through ToEntity a second time here.
        systems.push_back(std::make_unique<Ploma::CameraSystem>(
            player->transform(), cameraRig->ToEntity()->GetComponent<Ploma::CameraComponent>()));
    }
    master_ = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(systems));
    // The bus exists from here on, and nothing has been announced yet.
    if (beforeAnnounce) {
        beforeAnnounce();
    }
    for (Orvane::EntityComponent* holder : announce) {
        bus().onSpawnedEntity(holder->owner());
    }
    // Both handlers read or write `player`, so a swap made over the bus shows in the next answer.
    bus().GetPlayerTractor.Answer([this] { return player->owner(); });
    bus().SetPlayerTractor.Subscribe([this](Orvane::EntityComponent* holder) { player = holder; });
    master_->Initialize();
}

void VehicleWorld::Step(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) {
        // The systems go first, so what they set on a body acts in the same physics step.
        master_->OnFixedUpdate(deltaTime);
        physics.Step(deltaTime);
    }
}

void VehicleWorld::Frame(float deltaTime) {
    master_->OnUpdate(deltaTime);
}

Orvane::GameEvent& VehicleWorld::bus() const {
    return *master_->gameEvent();
}

Orvane::EntityComponent* Holder(const Halden::SceneObject* object) {
    return object->GetComponent<Orvane::EntityComponent>();
}

// The object must carry an EntityComponent, as the holder is used unchecked.
Orvane::Entity* EntityOf(const Halden::SceneObject* object) {
    return Holder(object)->owner();
}

}  // namespace VehicleTest
