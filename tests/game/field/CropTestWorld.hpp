#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ecs/Fwd.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Fwd.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/CropStage.hpp"

namespace Ploma {
class CropData;
}  // namespace Ploma

namespace CropTest {

constexpr float STEP = 0.02f;

// The crop cycle's stage with its plots stood in for: sowable points are a
// plain list answered the way the plots answer, the first free point inside
// the area, reserved at once, freed when its crop is harvested; and the
// authored tractors.
class CropWorld : public PlomaTest::CropStage {
public:
    CropWorld();

    // A grid of free points of one kind, `columns` along x and `rows` along z from `corner`.
    void AddPoints(Ploma::CropData* kind, glm::vec3 corner, int columns, int rows, float spacing = 1.0f);

    // Converts and announces `vehicles` in order; `driven` is the player's.
    void Start(const std::vector<Halden::SceneObject*>& vehicles, Halden::SceneObject* driven);
    // Drive another vehicle: out of the current one, into the new one.
    void SwitchTo(Halden::SceneObject* vehicle);

    // A physics step (the car movement raises OnCarMoved for the driven
    // vehicle) and a rendered frame of the systems.
    void Step(int count = 1);
    void Frame(float deltaTime, int count = 1);

    struct Point {
        Halden::Transform* transform;
        Ploma::CropData* kind;
        bool isPlanted = false;
    };
    std::vector<Point> points;
    Halden::SceneObject* driven = nullptr;

    int LiveCrops() const;
    int GrownCrops() const;
    int PlantedPoints() const;

private:
    std::pair<Halden::Transform*, Ploma::CropData*> PointInRect(const Ploma::GeneralClasses::RectArea& area);
};

Orvane::EntityComponent* Holder(const Halden::SceneObject* object);
Orvane::Entity* EntityOf(const Halden::SceneObject* object);
Ploma::CropData* Kind(std::string_view name);

}  // namespace CropTest
