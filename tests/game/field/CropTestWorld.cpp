/*
 * Runs the crop systems for the tests, with a plain list of points answering the sower in place of
 * real plots. A point is reserved when the bus asks for one and freed when the bus reports it
 * unplanted, so the counts follow the systems' own events. Tests place vehicles and points, call
 * Start once, then move time with Step and Frame; SwitchTo relies on the driven vehicle that Start
 * sets.
 */
#include "tests/game/field/CropTestWorld.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/field/CropGroup.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/SceneObject.hpp"

namespace CropTest {

CropWorld::CropWorld() : CropStage("CropTest") {}

// Appends row by row with x running fastest, so point (x, z) of a call has index z * columns + x
// after those already there. PointInRect hands points out in this order.
void CropWorld::AddPoints(Ploma::CropData* kind, glm::vec3 corner, int columns, int rows, float spacing) {
    Halden::SceneObject* plot = scene.CreateObject("Plot");
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            Halden::SceneObject* point = scene.CreateObject("Point", &plot->transform());
            point->transform().SetPosition(
                corner + glm::vec3(static_cast<float>(x) * spacing, 0.0f, static_cast<float>(z) * spacing));
            points.push_back(Point{&point->transform(), kind});
        }
    }
}

void CropWorld::Start(const std::vector<Halden::SceneObject*>& vehicles, Halden::SceneObject* drivenVehicle) {
    for (Halden::SceneObject* vehicle : vehicles) {
        Holder(vehicle)->ToEntity();
    }
    driven = drivenVehicle;
    MakeSystems(Plots::Own);
    // Where the plots come in the roster: after the sower, so they answer and free points.
    bus().GetSowablePointInRect.Answer(
        [this](const Ploma::GeneralClasses::RectArea& area) { return PointInRect(area); });
    bus().OnSowablePointUnplanted.Subscribe([this](Halden::Transform* freed) {
        for (Point& point : points) {
            if (point.transform == freed) {
                point.isPlanted = false;
                return;
            }
        }
    });
    // Only the driven vehicle starts active, as in the game scene.
    for (Halden::SceneObject* vehicle : vehicles) {
        if (auto* car = Holder(vehicle)->owner()->GetComponent<Ploma::CarMovementComponent>()) {
            car->isInitiallyActive = vehicle == driven;
        }
    }
    // A loop of its own, so that every car has its isInitiallyActive value before the first
    // vehicle is announced.
    for (Halden::SceneObject* vehicle : vehicles) {
        bus().onSpawnedEntity(Holder(vehicle)->owner());
    }
    // Reads `driven` at each call, so the answer follows SwitchTo without being set again.
    bus().GetPlayerTractor.Answer([this] { return EntityOf(driven); });
    master().Initialize();
}

// Takes the first free point in list order and ignores height. The point is reserved before the
// caller has planted anything, so a caller that fails must report it unplanted. Both pointers are
// null when nothing is free.
std::pair<Halden::Transform*, Ploma::CropData*> CropWorld::PointInRect(
    const Ploma::GeneralClasses::RectArea& area) {
    for (Point& point : points) {
        const glm::vec3 p = point.transform->position();
        if (!point.isPlanted && area.IsIntersect({p.x, p.z}, 0.0f)) {
            point.isPlanted = true;
            return {point.transform, point.kind};
        }
    }
    return {nullptr, nullptr};
}

void CropWorld::SwitchTo(Halden::SceneObject* vehicle) {
    // Handlers of this event still get the old vehicle from GetPlayerTractor; those of
    // OnCarSwitchInto get the new one.
    bus().OnCarSwitchOutOf(EntityOf(driven));
    driven = vehicle;
    bus().OnCarSwitchInto(EntityOf(driven));
}

void CropWorld::Step(int count) {
    for (int i = 0; i < count; ++i) {
        master().OnFixedUpdate(STEP);
        scene.Service<Halden::PhysicsWorld>().Step(STEP);
    }
}

// `deltaTime` is the length of one frame, not the total, and physics does not advance here.
void CropWorld::Frame(float deltaTime, int count) {
    for (int i = 0; i < count; ++i) {
        master().OnUpdate(deltaTime);
    }
}

int CropWorld::LiveCrops() const {
    return entities().GetEntityNumbers<Ploma::CropGroup>();
}

int CropWorld::GrownCrops() const {
    int grown = 0;
    entities().Foreach<Ploma::CropGroup>(
        [&grown](Ploma::CropGroup& group) { grown += group.data1->isCroppable ? 1 : 0; });
    return grown;
}

// Counts reserved points, so crops spawned without a point are missing from it.
int CropWorld::PlantedPoints() const {
    int planted = 0;
    for (const Point& point : points) {
        planted += point.isPlanted ? 1 : 0;
    }
    return planted;
}

Orvane::EntityComponent* Holder(const Halden::SceneObject* object) {
    return object->GetComponent<Orvane::EntityComponent>();
}

Orvane::Entity* EntityOf(const Halden::SceneObject* object) {
    return Holder(object)->owner();
}

Ploma::CropData* Kind(std::string_view name) {
    return PlomaTest::CropKind(name);
}

}  // namespace CropTest
