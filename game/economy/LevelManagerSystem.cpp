#include "game/economy/LevelManagerSystem.hpp"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/HarvestCollectorGroup.hpp"
#include "game/economy/HarvestSellUISystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/records/FarmRule.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {
namespace {

// Corrects the value in place and records the change, for example "gameData/currentMoney: -50 ->
// 0". A value already in range adds no entry, so an empty list means nothing was corrected.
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

// Finds the field's generator behind its holder. The callers use the result and its groupsParent
// without tests of their own, so each link is checked here with its own message.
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

void LoadScene(const std::string& scene) {
    Halden::Engine* engine = Halden::Engine::Current();
    Halden::Check(engine != nullptr, "LevelManagerSystem: no engine is running to load \"" + scene + "\"");
    engine->RequestLoadScene(scene);
}

// Moves what stands beyond `fromZ` back by `offset`; a group standing at the
// origin holds the pieces, so it is looked into rather than moved.
void ShiftScenery(Halden::Transform& parent, float fromZ, float offset) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Halden::Transform& piece = *parent.GetChild(i);
        glm::vec3 at = piece.localPosition();
        if (at.z > fromZ) {
            at.z += offset;
            piece.SetLocalPosition(at);
        } else if (at == glm::vec3(0.0f)) {
            ShiftScenery(piece, fromZ, offset);
        }
    }
}

}  // namespace

LevelManagerSystem::LevelManagerSystem(LevelManagerComponent* levelManager) : levelManager_(levelManager) {
    Halden::Check(levelManager_ != nullptr, "LevelManagerSystem: the scene has no LevelManagerComponent");
    if (levelManager_->nextLevelBut != nullptr) {
        levelManager_->nextLevelBut->onClick.AddListener([this] { LoadNextLevel(); });
    }
    // The handlers and Initialize read the bound records, so the binding is done here already.
    SetupLevel();
}

LevelManagerSystem::~LevelManagerSystem() {
    stateProvider_.Reset();
}

void LevelManagerSystem::SetupEvents() {
    boo_show = Halden::Animator::StringToHash("boo_show");
    tri_finished = Halden::Animator::StringToHash("tri_finished");
    gameEvent->OnLoadNextLevel.Subscribe<&LevelManagerSystem::LoadNextLevel>(this);
    gameEvent->OnPlotBought.Subscribe<&LevelManagerSystem::OnPlotBought>(this);
    gameEvent->OnMoneyIncreased.Subscribe<&LevelManagerSystem::OnMoneyIncreased>(this);
    gameEvent->OnTutorialFinished.Subscribe<&LevelManagerSystem::OnTutorialFinished>(this);
    // Spending can take the money below the goal again.
    gameEvent->OnDecreaseMoney.Subscribe<&LevelManagerSystem::OnDecreaseMoney>(this);
    levelManager_->ResetRuntimeData();
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

void LevelManagerSystem::Initialize() {
    started_ = gameEvent->GetCurrentMoney.IsAnswered();
    // The button is judged from the start, not only once money is next earned.
    if (started_) {
        const std::int32_t balance = gameEvent->GetCurrentMoney();
        // A level that loads already finished was celebrated when it was
        // finished: the button just stands there.
        celebrated_ = IsConditionFulfilled(balance);
        UpdateNextLevelBut(balance);
    }
}

void LevelManagerSystem::ReportState(nlohmann::json& snapshot) const {
    const GameData& game = *levelManager_->gameData;
    const LevelData& level = *game.CurrentLevel();
    // Member by member (taken every other frame: an initializer list copies every value again).
    nlohmann::json& current = snapshot["level"];
    current = nlohmann::json::object();
    current["index"] = game.CurrentLevelIndex();
    current["name"] = level.LevelName();
    current["number"] = game.CurrentLevelIndex() + 1;
    current["count"] = game.Levels().size();
    current["generated"] = game.IsMadeLevel(game.CurrentLevelIndex());
    current["goal"] = level.MoneyForNextLevel();
    current["plots"] = PlotCount();
    // In the frame the level changes the index names the next level, whose
    // record is bound only when its scene starts.
    if (level.IsBound()) {
        current["plotsOwned"] = level.GetPlotBoughtCount();
        current["tutorialCompleted"] = level.HasCompletedTutorial();
    }
    snapshot["money"] = game.CurrentMoney();
    const Halden::Button* button = levelManager_->nextLevelBut;
    nlohmann::json& next = snapshot["nextLevel"];
    next = nlohmann::json::object();
    next["shown"] = shown_;
    next["enabled"] = shown_ && button != nullptr && button->IsInteractable();
    next["lastLevel"] = IsLastLevel();
    next["farmComplete"] = shown_ && IsLastLevel();
    next["loading"] = loadingNextLevel_;
}

std::int32_t LevelManagerSystem::PlotCount() const {
    return static_cast<std::int32_t>(
        GeneratorOf(levelManager_->sowablePointsGenerator)->currentBuyablePlots.size());
}

bool LevelManagerSystem::IsLastLevel() const {
    const GameData& game = *levelManager_->gameData;
    return game.CurrentLevelIndex() >= game.LastLevelIndex();
}

bool LevelManagerSystem::IsConditionFulfilled(std::int32_t balance) const {
    // Without a plot seller the field is never complete.
    const bool plotForSale = !gameEvent->HasBuyablePlot.IsAnswered() || gameEvent->HasBuyablePlot();
    // Both parts must hold: no plot left for sale and a balance that reaches the goal. A balance
    // equal to the goal is enough.
    return !plotForSale && balance >= levelManager_->CurrentLevel()->MoneyForNextLevel();
}

void LevelManagerSystem::ShowNextLevelButIfConditionFulfilled() {
    UpdateNextLevelBut(gameEvent->GetCurrentMoney());
}

void LevelManagerSystem::OnPlotBought(BuyablePlot* plot) {
    (void)plot;
    if (levelChanged_) {
        return;  // the index names the next level, whose record is not bound here
    }
    levelManager_->CurrentLevel()->IncreasePlotBoughtCount(1);
    ShowNextLevelButIfConditionFulfilled();
}

void LevelManagerSystem::OnMoneyIncreased(std::int32_t amount) {
    (void)amount;
    ShowNextLevelButIfConditionFulfilled();
}

void LevelManagerSystem::OnDecreaseMoney(std::int32_t amount) {
    // The money counter comes later in the roster: judge by what will be left.
    if (started_) {
        // With the field complete, a goal of 10000 and a balance of 12000, spending 3000 is judged
        // at 9000 and the button goes away at once.
        UpdateNextLevelBut(gameEvent->GetCurrentMoney() - amount);
    }
}

void LevelManagerSystem::OnTutorialFinished() {
    if (levelChanged_) {
        return;
    }
    levelManager_->CurrentLevel()->CompletedTutorial();
}

void LevelManagerSystem::UpdateNextLevelBut(std::int32_t balance) {
    // On the way to the next level the index already names it, and its
    // record is bound only when its scene starts: dollars still landing
    // change nothing here.
    if (loadingNextLevel_) {
        return;
    }
    UpdateIndicator(balance);
    LevelManagerComponent& manager = *levelManager_;
    shown_ = IsConditionFulfilled(balance);
    if (manager.nextLevelButAnimator != nullptr) {
        manager.nextLevelButAnimator->SetBool(boo_show, shown_);
    }
    // The fanfare is for finishing the level, once: not for the button
    // coming back after money was spent and earned again.
    if (shown_ && !celebrated_) {
        celebrated_ = true;
        gameEvent->onVibrate(Orvane::HapticsType::Success);
        if (manager.nextLevelButAnimator != nullptr &&
            manager.nextLevelButAnimator->HasParameter(tri_finished)) {
            manager.nextLevelButAnimator->SetTrigger(tri_finished);
        }
    }
    if (manager.nextLevelBut != nullptr) {
        manager.nextLevelBut->interactable = shown_ && !IsLastLevel();
    }
    const GameData& game = *manager.gameData;
    // The last authored level still completes the farm, and then the rule
    // offers the first farm it makes.
    const std::int32_t index = game.CurrentLevelIndex();
    const bool firstFarmNext = !game.IsMadeLevel(index) && game.IsMadeLevel(index + 1);
    if (manager.nextLevelText != nullptr) {
        manager.nextLevelText->SetKey(IsLastLevel() || firstFarmNext ? FARM_COMPLETE_KEY : NEXT_LEVEL_KEY);
    }
    if (manager.nextLevelGoalText != nullptr) {
        const std::string goal = std::to_string(manager.CurrentLevel()->MoneyForNextLevel());
        if (IsLastLevel()) {
            manager.nextLevelGoalText->SetKey("hud.allFarms", {std::to_string(game.Levels().size())});
        } else if (firstFarmNext) {
            // The made farm keeps its name: no new string for every dollar landing.
            manager.nextLevelGoalText->SetKey("hud.paysFor", {goal, game.farmRule->Farm(0)->LevelName()});
        } else {
            manager.nextLevelGoalText->SetKey("hud.pays", {goal});
        }
    }
}

void LevelManagerSystem::UpdateIndicator(std::int32_t balance) const {
    const LevelManagerComponent& manager = *levelManager_;
    const GameData& game = *manager.gameData;
    const LevelData& level = *manager.CurrentLevel();
    if (manager.levelText != nullptr) {
        manager.levelText->SetKey("hud.level", {std::to_string(game.CurrentLevelIndex() + 1)});
    }
    if (manager.levelNameText != nullptr) {
        manager.levelNameText->SetKey(level.NameKey());
    }
    const std::int32_t goal = level.MoneyForNextLevel();
    if (manager.goalText != nullptr) {
        manager.goalText->SetText(std::to_string(std::max(balance, 0)) + " / " + std::to_string(goal));
    }
    if (manager.goalBar != nullptr) {
        // Half for the money, half for the plots: the bar is full only when
        // the level is done, not as soon as the money reaches the goal.
        const float money =
            goal > 0 ? std::clamp(static_cast<float>(balance) / static_cast<float>(goal), 0.0f, 1.0f) : 1.0f;
        const std::int32_t plots = PlotCount();
        const float owned =
            plots > 0 ? std::clamp(static_cast<float>(level.GetPlotBoughtCount()) / static_cast<float>(plots),
                                   0.0f, 1.0f)
                      : 1.0f;
        manager.goalBar->anchorMax.x = (money + owned) * 0.5f;
    }
    if (manager.plotsText != nullptr) {
        manager.plotsText->SetText(std::to_string(level.GetPlotBoughtCount()) + "/" +
                                   std::to_string(PlotCount()));
    }
}

bool LevelManagerSystem::LoadNextLevel() {
    if (loadingNextLevel_) {
        return false;  // a second press before the next scene is up
    }
    const std::int32_t balance = gameEvent->GetCurrentMoney();
    if (!IsConditionFulfilled(balance)) {
        UpdateNextLevelBut(balance);
        return false;
    }
    if (IsLastLevel()) {
        return false;  // the farm is complete: nothing to pay for, nowhere to go
    }
    LevelManagerComponent& manager = *levelManager_;
    loadingNextLevel_ = true;
    if (manager.nextLevelBut != nullptr) {
        manager.nextLevelBut->interactable = false;
    }
    // What lies on the trailer was earned on this level: it is sold here,
    // as at the truck, and its dollars land (or are saved as owed) before
    // the scene goes.
    SellLoads();

    Orvane::EntityComponent* holder =
        manager.owner() != nullptr ? manager.owner()->sceneObject->GetComponent<Orvane::EntityComponent>()
                                   : nullptr;
    if (manager.fadeLayer != nullptr && holder != nullptr &&
        holder->StartRoutine(FadeAndChangeLevel()).IsRunning()) {
        return true;
    }
    ChangeLevel();
    return true;
}

Halden::Routine LevelManagerSystem::FadeAndChangeLevel() {
    co_await levelManager_->fadeLayer->FadeOut(NEXT_LEVEL_FADE_PERIOD);
    ChangeLevel();
}

void LevelManagerSystem::SellLoads() {
    HarvestSellUIComponent* seller = nullptr;
    entityManager->Foreach<HarvestSellUISystem::HarvestSellUIGroup>(
        [&seller](HarvestSellUISystem::HarvestSellUIGroup& group) { seller = group.data1; });
    if (seller == nullptr) {
        return;  // a scene without a truck has nowhere to sell
    }
    entityManager->Foreach<HarvestCollectorGroup>([this, seller](HarvestCollectorGroup& group) {
        HarvestSellUISystem::Sell(*gameEvent, *group.data1, *seller);
    });
}

void LevelManagerSystem::ChangeLevel() {
    LevelManagerComponent& manager = *levelManager_;
    GameData& game = *manager.gameData;
    // The goal, the next index and the cleared upgrades go into the record in
    // one frame, the frame the scene goes (and saves): a save taken during
    // the fade holds this level as it was, never half a change.
    const std::int32_t goal = manager.CurrentLevel()->MoneyForNextLevel();
    gameEvent->OnDecreaseMoney(goal);
    game.SetLevelIndex(game.CurrentLevelIndex() + 1);
    manager.harvestStat->ResetSaveData();
    manager.movementStat->ResetSaveData();
    levelChanged_ = true;
    LoadScene(game.GameSceneName());
}

void LevelManagerSystem::SetupLevel() {
    // Has to be first: the other two steps ask for the current level, which needs the bound index,
    // and HasCompletedTutorial fails on a level without a record.
    LoadDataIntoAssets();
    ShapeMap();
    HandOverTutorial();
}

void LevelManagerSystem::HandOverTutorial() {
    LevelData& level = *levelManager_->CurrentLevel();
    if (level.HasCompletedTutorial() || levelManager_->tutorial == nullptr) {
        return;  // the marker keeps its authored steps, normally none
    }
    auto* tutorial = levelManager_->tutorial->ToEntity()->GetComponent<TutorialComponent>();
    // The holder may be left unset, but one that is set must carry the component.
    Halden::Check(tutorial != nullptr, "LevelManagerComponent: the tutorial holder has no TutorialComponent");
    tutorial->tutorialDatas = level.Tutorials();
}

void LevelManagerSystem::CorrectProgress(Orvane::SaveData& save, int levelCount,
                                         std::vector<std::string>& changes) {
    // With 3 levels a saved index of 7 becomes 2. The max keeps the upper bound from falling below
    // 0, as std::clamp needs ordered bounds.
    Clamp(save.gameData.currentLevelIndex, 0, std::max(levelCount - 1, 0), "gameData/currentLevelIndex",
          changes);
    // The upper bound is the type's own maximum, so only a negative amount is corrected.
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
    // At least one plot counts as owned: on a field of 9, a saved 0 becomes 1 and 12 becomes 9.
    // The max keeps the bounds in order for a field without plots.
    Clamp(record.currentPlotsBoughtCount, 1, std::max(plotCount, 1), path.c_str(), changes);
}

void LevelManagerSystem::LoadDataIntoAssets() {
    Halden::Check(Orvane::Singleton::instance != nullptr,
                  "LevelManagerSystem: the saved progress is not loaded yet (Singleton::Init has not run)");
    Orvane::Singleton& progress = *Orvane::Singleton::instance;
    Orvane::SaveData& save = progress.saveData;
    LevelManagerComponent& manager = *levelManager_;
    Halden::Check(
        manager.gameData != nullptr && manager.harvestStat != nullptr && manager.movementStat != nullptr,
        "LevelManagerComponent: gameData, harvestStat and movementStat must be set");
    Halden::Check(!manager.gameData->Levels().empty(),
                  "GameData \"" + manager.gameData->name() + "\" has no levels");

    std::vector<std::string> changes;
    CorrectProgress(save, manager.gameData->LastLevelIndex() + 1, changes);
    manager.gameData->Bind(progress);
    manager.harvestStat->Bind(progress);
    manager.movementStat->Bind(progress);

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
    level->Bind(progress);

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
            if (scenery->name() == level.SceneryName()) {
                scenery->SetActive(true);
                if (level.sceneryOffsetZ != 0.0f) {
                    ShiftScenery(scenery->transform(), level.sceneryShiftFromZ, level.sceneryOffsetZ);
                }
                break;
            }
        }
    }
}

}  // namespace Ploma
