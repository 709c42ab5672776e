/*
 * Builds a small field of plots in a scene of its own and runs the field's systems on it for
 * tests. The constructor fills in the records and hangs the generator's record on the field object
 * but starts no system, so a test can still change them before Start. Start binds the level's
 * progress, builds the roster and announces the field; Frame then advances it. The bus belongs to
 * the master system that Start creates, so bus() and Frame need Start to have run.
 */
#include "tests/game/field/FieldTestWorld.hpp"

#include <utility>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/PositionsArranger_SowablePointsGroups.hpp"
#include "game/field/SowablePointsGeneratorSystem.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/records/CropData.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/scene/SceneObject.hpp"

namespace FieldTest {
namespace {

// Put first in the roster: installs a spawn function the way the pool does.
class SpawnOverride : public Orvane::AGameSystem {
public:
    explicit SpawnOverride(std::function<Orvane::Entity*(Orvane::EntityComponent*)> spawn)
        : spawn_(std::move(spawn)) {}
    void SetupEvents() override {
        // An empty function leaves onSpawnEntityFromPool as it is, so Start without its second
        // argument changes nothing here.
        if (spawn_) {
            gameFunction->onSpawnEntityFromPool = spawn_;
        }
    }

private:
    std::function<Orvane::Entity*(Orvane::EntityComponent*)> spawn_;
};

}  // namespace

FieldWorld::FieldWorld(int rows) : scene("FieldTest") {
    Ploma::InstallGameTypes();
    Orvane::ECSDefinition::Init();
    Halden::Scene::SetCurrent(&scene);
    level.levelName = "Test Level";
    level.plotRowCount = rows;
    game.levels = {&level};
    game.SetSaveData(&save.gameData);
    price.price = 100;
    price.priceIncrementByIndex = 50;

    field = scene.CreateObject("Field");
    Halden::SceneObject* plotsObject = scene.CreateObject("Plots", &field->transform());
    arranger = plotsObject->AddComponent<Ploma::PositionsArranger_SowablePointsGroups>();
    arranger->targetBlueprint = Halden::AssetStore::Instance().FindTemplate("Plot");
    arranger->col = 3;
    // The arranger gets the same row count as the level's plotRowCount: the default 2 rows with 3
    // columns give 6 cells.
    arranger->row = rows;
    arranger->space = {8.0f, 8.0f};
    arranger->offset = {-8.0f, 4.5f};
    auto record = std::make_unique<Ploma::SowablePointsGeneratorComponent>();
    record->gameData = &game;
    record->groupsParent = arranger;
    record->plotPrice = &price;
    for (const char* kind : {"Wheat", "Corn", "Pumpkin"}) {
        record->buyablePlots.emplace_back().cropData =
            Halden::AssetStore::Instance().Find<Ploma::CropData>(kind);
    }
    // Taken before the move below: the holder then owns the record and `record` itself is null.
    generator = record.get();
    field->AddComponent<Orvane::EntityComponent>()->components.push_back(std::move(record));
}

FieldWorld::~FieldWorld() {
    // The systems go while the scene is still the current one; left to member destruction they
    // would go only after SetCurrent(nullptr).
    master_.reset();
    Halden::Scene::SetCurrent(nullptr);
}

void FieldWorld::Start(int boughtCount,
                       std::function<Orvane::Entity*(Orvane::EntityComponent*)> spawnBorder) {
    // The level is bound to the address of this record, so the record has to be in the list first.
    save.levels.emplace_back(level.levelName).currentPlotsBoughtCount = boughtCount;
    level.SetSaveData(&save.levels.back());
    auto* holder = field->GetComponent<Orvane::EntityComponent>();
    // The holder must be converted before the announcement below, which passes its owner().
    holder->ToEntity();
    std::vector<std::unique_ptr<Orvane::AGameSystem>> systems;
    systems.push_back(std::make_unique<SpawnOverride>(std::move(spawnBorder)));
    systems.push_back(std::make_unique<Ploma::PlotBorderSystem>());
    systems.push_back(std::make_unique<Ploma::SowablePointsSystem>());
    systems.push_back(std::make_unique<Ploma::SowablePointsGeneratorSystem>(generator));
    master_ = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(systems));
    // Announced after the master system is built and before Initialize, the same order that the
    // start-up journal in GameManagerTest.cpp expects.
    bus().onSpawnedEntity(holder->owner());
    master_->Initialize();
}

void FieldWorld::Frame(float deltaTime) {
    master_->OnUpdate(deltaTime);
    scene.FlushDestroyed();
}

Orvane::GameEvent& FieldWorld::bus() const {
    return *master_->gameEvent();
}

std::vector<Ploma::BuyablePlot>& FieldWorld::plots() const {
    return generator->currentBuyablePlots;
}

// An index past the current plots throws std::out_of_range from at(); a valid one needs a plot
// whose sowablePoints is already set.
Ploma::SowablePointsComponent& FieldWorld::plot(std::size_t index) const {
    return *plots().at(index).sowablePoints;
}

int FieldWorld::BorderMode(std::size_t index) const {
    return plot(index).plotBorder->animator->GetInteger("int_mode");
}

}  // namespace FieldTest
