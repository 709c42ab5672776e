#pragma once
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "framework/ecs/Fwd.hpp"
#include "platform/scene/Fwd.hpp"
#include "platform/scene/Scene.hpp"

namespace Ploma {
class CropData;
}  // namespace Ploma

namespace PlomaTest {

// A bare scene for the crop cycle, the current one while it lives: the
// parents the game puts planted crops and their effects under, copies of the
// authored templates, and the game's systems that move the vehicles and
// grow, squash, sow, cut and collect the crops, in the order of the game's
// roster. Where the sower's points come from is the owner's choice: the
// authored plots with their own systems, or answers of its own.
class CropStage {
public:
    explicit CropStage(const char* name);
    CropStage(const CropStage&) = delete;
    CropStage& operator=(const CropStage&) = delete;
    // The systems go before the scene stops being the current one.
    ~CropStage();

    Halden::Scene scene;
    Halden::SceneObject* cropParent = nullptr;

    // A copy of an authored template, placed with a heading about Y.
    Halden::SceneObject* Spawn(std::string_view templateName, glm::vec3 position, float heading = 0.0f);

    // Which plots answer the sower and free the points of harvested crops.
    enum class Plots {
        Own,       // the owner answers on the bus, after the sower as the plots do
        Authored,  // the plots' border and sowable-point systems, where the game has them
    };
    // Makes the systems (once); their set-up runs at master().Initialize().
    Orvane::MasterSystem& MakeSystems(Plots plots);

    Orvane::MasterSystem& master() const { return *master_; }
    Orvane::GameEvent& bus() const;
    Orvane::EntityManager& entities() const;

private:
    std::unique_ptr<Orvane::MasterSystem> master_;
};

// The authored crop kind of that name.
Ploma::CropData* CropKind(std::string_view name);

}  // namespace PlomaTest
