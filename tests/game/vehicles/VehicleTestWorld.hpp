#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ecs/EntityComponent.hpp"
#include "framework/ecs/Fwd.hpp"
#include "platform/physics/Fwd.hpp"
#include "platform/scene/Fwd.hpp"
#include "platform/scene/Scene.hpp"

namespace VehicleTest {

constexpr float STEP = 0.02f;

// A scene with physics and the vehicles' systems in their roster order,
// started the way the game manager starts a scene: holders converted, the
// master system built, the entities announced, then the manager's answer to
// GetPlayerTractor and its SetPlayerTractor handler installed last.
class VehicleWorld {
public:
    VehicleWorld();
    VehicleWorld(const VehicleWorld&) = delete;
    VehicleWorld& operator=(const VehicleWorld&) = delete;
    ~VehicleWorld();

    Halden::Scene scene;
    Halden::PhysicsWorld& physics;

    // A copy of an authored template, placed with a heading about Y.
    Halden::SceneObject* Spawn(std::string_view templateName, glm::vec3 position, float heading = 0.0f);
    // A bare drivable body: rigid body, box collider and a holder with a car record.
    Halden::SceneObject* Car(glm::vec3 position, float heading = 0.0f);

    // `announce` in order; `cameraRig` may be null (no camera system then).
    // `beforeAnnounce` runs once the systems are set up, so a test can listen
    // to what the announcements raise.
    void Start(const std::vector<Orvane::EntityComponent*>& announce, Orvane::EntityComponent* driven,
               Orvane::EntityComponent* cameraRig = nullptr,
               const std::function<void()>& beforeAnnounce = {});

    // One physics step as the frame loop runs it: the systems, then the world.
    void Step(int count = 1, float deltaTime = STEP);
    // One rendered frame of the systems.
    void Frame(float deltaTime);

    Orvane::GameEvent& bus() const;
    Orvane::EntityComponent* player = nullptr;  // what the manager-like answer reports

private:
    std::unique_ptr<Orvane::MasterSystem> master_;
};

Orvane::EntityComponent* Holder(const Halden::SceneObject* object);
Orvane::Entity* EntityOf(const Halden::SceneObject* object);

// The holder's record of type T, before or after conversion.
template <class T>
T* Record(const Halden::SceneObject* object) {
    for (const auto& record : Holder(object)->components) {
        if (auto* typed = dynamic_cast<T*>(record.get())) {
            return typed;
        }
    }
    return nullptr;
}

}  // namespace VehicleTest
