#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/services/save/SaveData.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/GameData.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/PlotPrice.hpp"
#include "platform/scene/Scene.hpp"

namespace Ploma {
class PositionsArranger_SowablePointsGroups;
class SowablePointsComponent;
class SowablePointsGeneratorComponent;
class PlotBorderComponent;
}  // namespace Ploma

namespace FieldTest {

// A field of the authored plot template with the field's systems in roster
// order (borders, plots, generator), started as the game manager starts a
// scene. The level's record is bound by hand with the given bought count.
class FieldWorld {
public:
    explicit FieldWorld(int rows = 2);
    FieldWorld(const FieldWorld&) = delete;
    FieldWorld& operator=(const FieldWorld&) = delete;
    ~FieldWorld();

    // `spawnBorder`, when set, replaces the spawn function the plots make
    // their borders with (as the pool does).
    void Start(int boughtCount, std::function<Orvane::Entity*(Orvane::EntityComponent*)> spawnBorder = {});
    // One rendered frame of the systems, then the end-of-frame destruction.
    void Frame(float deltaTime);

    Orvane::GameEvent& bus() const;
    std::vector<Ploma::BuyablePlot>& plots() const;
    Ploma::SowablePointsComponent& plot(std::size_t index) const;
    // The border's current "int_mode".
    int BorderMode(std::size_t index) const;

    Halden::Scene scene;
    Orvane::SaveData save;
    Ploma::GameData game;
    Ploma::LevelData level;
    Ploma::PlotPrice price;
    Halden::SceneObject* field = nullptr;
    Ploma::PositionsArranger_SowablePointsGroups* arranger = nullptr;
    Ploma::SowablePointsGeneratorComponent* generator = nullptr;

private:
    std::unique_ptr<Orvane::MasterSystem> master_;
};

}  // namespace FieldTest
