#include "game/economy/LevelManagerSystem.hpp"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/economy/GameData.hpp"
#include "game/economy/HarvestStat.hpp"
#include "game/economy/LevelData.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MovementStat.hpp"
#include "game/field/PositionsArranger.hpp"
#include "game/field/SowablePointsGeneratorComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {
namespace {

template <class T>
void Clamp(T& value, T lo, T hi, const char* path, std::vector<std::string>& changes) {
    const T corrected = std::clamp(value, lo, hi);
    if (corrected != value) {
        std::ostringstream line;
        line << path << ": " << value << " -> " << corrected;
        changes.push_back(line.str());
        value = corrected;
    }
}

SowablePointsGeneratorComponent* GeneratorOf(Orvane::EntityComponent* holder) {
    Halden::Check(holder != nullptr, "LevelManagerComponent: no sowablePointsGenerator is set");
    auto* generator = holder->ToEntity()->GetComponent<SowablePointsGeneratorComponent>();
    Halden::Check(
        generator != nullptr,
        "LevelManagerComponent: the sowablePointsGenerator holder has no SowablePointsGeneratorComponent");
    Halden::Check(generator->groupsParent != nullptr,
                  "SowablePointsGeneratorComponent: no groupsParent is set");
    return generator;
}

}  // namespace

LevelManagerSystem::LevelManagerSystem(LevelManagerComponent* levelManager) : levelManager_(levelManager) {
    Halden::Check(levelManager_ != nullptr, "LevelManagerSystem: the scene has no LevelManagerComponent");
    // The next-level button's click (LoadNextLevel) is bound with the level
    // completion.
    SetupLevel();
}

LevelManagerSystem::~LevelManagerSystem() {
    Halden::StateProviders::Remove(stateProvider_);
}

void LevelManagerSystem::SetupEvents() {
    levelManager_->ResetRuntimeData();
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

void LevelManagerSystem::ReportState(nlohmann::json& snapshot) const {
    const GameData& game = *levelManager_->gameData;
    snapshot["level"] = {{"index", game.CurrentLevelIndex()}, {"name", game.CurrentLevel()->LevelName()}};
    snapshot["money"] = game.CurrentMoney();
}

void LevelManagerSystem::SetupLevel() {
    LoadDataIntoAssets();
    ShapeMap();
    // The level's tutorial steps are handed over with the tutorial.
}

void LevelManagerSystem::CorrectProgress(Orvane::SaveData& save, int levelCount,
                                         std::vector<std::string>& changes) {
    Clamp(save.gameData.currentLevelIndex, 0, std::max(levelCount - 1, 0), "gameData/currentLevelIndex",
          changes);
    Clamp(save.gameData.currentMoney, 0, std::numeric_limits<std::int32_t>::max(), "gameData/currentMoney",
          changes);
    Orvane::HarvestStatSaveData& harvest = save.harvestStat;
    Clamp(harvest.currentMaxHarvestIncrement, 0, MAX_SAVED_INCREMENT,
          "harvestStat/currentMaxHarvestIncrement", changes);
    Clamp(harvest.currentWidthIncrement, 0.0f, MAX_SAVED_WIDTH_INCREMENT, "harvestStat/currentWidthIncrement",
          changes);
    Clamp(harvest.currentMaxHarvestUpgradeIndex, 0, MAX_SAVED_UPGRADE_INDEX,
          "harvestStat/currentMaxHarvestUpgradeIndex", changes);
    Clamp(harvest.currentWidthUpgradeIndex, 0, MAX_SAVED_UPGRADE_INDEX,
          "harvestStat/currentWidthUpgradeIndex", changes);
    Orvane::MovementStatSaveData& movement = save.movementStat;
    Clamp(movement.currentMoveSpeedIncrement, 0, MAX_SAVED_INCREMENT,
          "movementStat/currentMoveSpeedIncrement", changes);
    Clamp(movement.currentMoveSpeedUpgradeIndex, 0, MAX_SAVED_UPGRADE_INDEX,
          "movementStat/currentMoveSpeedUpgradeIndex", changes);
}

void LevelManagerSystem::CorrectLevelRecord(Orvane::LevelDataSaveData& record, int plotCount,
                                            std::vector<std::string>& changes) {
    const std::string path = "levels/" + record.levelName + "/currentPlotsBoughtCount";
    Clamp(record.currentPlotsBoughtCount, 1, std::max(plotCount, 1), path.c_str(), changes);
}

void LevelManagerSystem::LoadDataIntoAssets() {
    Halden::Check(Orvane::Singleton::instance != nullptr,
                  "LevelManagerSystem: the saved progress is not loaded yet (Singleton::Init has not run)");
    Orvane::SaveData& save = Orvane::Singleton::instance->saveData;
    LevelManagerComponent& manager = *levelManager_;
    Halden::Check(
        manager.gameData != nullptr && manager.harvestStat != nullptr && manager.movementStat != nullptr,
        "LevelManagerComponent: gameData, harvestStat and movementStat must be set");
    Halden::Check(!manager.gameData->Levels().empty(),
                  "GameData \"" + manager.gameData->name() + "\" has no levels");

    std::vector<std::string> changes;
    CorrectProgress(save, static_cast<int>(manager.gameData->Levels().size()), changes);
    manager.gameData->SetSaveData(&save.gameData);
    manager.harvestStat->SetSaveData(&save.harvestStat);
    manager.movementStat->SetSaveData(&save.movementStat);

    LevelData* level = manager.CurrentLevel();
    Halden::Check(level != nullptr, "GameData \"" + manager.gameData->name() + "\" lists an empty level");
    auto found = std::find_if(
        save.levels.begin(), save.levels.end(),
        [level](const Orvane::LevelDataSaveData& r) { return r.levelName == level->LevelName(); });
    if (found == save.levels.end()) {
        save.levels.emplace_back(level->LevelName());
        found = save.levels.end() - 1;
    }
    const PositionsArranger* field = GeneratorOf(manager.sowablePointsGenerator)->groupsParent;
    CorrectLevelRecord(*found, level->PlotRowCount() * field->col, changes);
    level->SetSaveData(&*found);

    if (!changes.empty()) {
        std::string text = "The saved progress had values out of range; playing with corrected values (";
        for (std::size_t i = 0; i < changes.size(); ++i) {
            text += (i == 0 ? "" : ", ") + changes[i];
        }
        Halden::Log::Warning(text + ")");
    }
}

void LevelManagerSystem::ShapeMap() {
    LevelManagerComponent& manager = *levelManager_;
    const LevelData& level = *manager.CurrentLevel();
    GeneratorOf(manager.sowablePointsGenerator)->groupsParent->row = level.PlotRowCount();

    Halden::Check(manager.topBorder != nullptr && manager.ground != nullptr,
                  "LevelManagerComponent: topBorder and ground must be set");
    glm::vec3 border = manager.topBorder->position();
    border.z = level.TopBorderOffsetZ() + level.PlotSize().y * static_cast<float>(level.PlotRowCount());
    manager.topBorder->SetPosition(border);

    glm::vec3 ground = manager.ground->position();
    ground.z = level.GroundInitialPosZ();
    manager.ground->SetPosition(ground);
    glm::vec3 scale = manager.ground->localScale();
    scale.z = level.GroundInitialScaleZ();
    manager.ground->SetLocalScale(scale);

    if (Halden::Transform* parent = manager.toActivateObjectsParent) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            Halden::SceneObject* scenery = parent->GetChild(i)->sceneObject();
            if (scenery->name() == level.LevelName()) {
                scenery->SetActive(true);
                break;
            }
        }
    }
}

}  // namespace Ploma
