#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/services/save/SaveData.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/base/Routine.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

class BuyablePlot;
class LevelManagerComponent;

// Binds the loaded progress to the data assets and shapes the scene for the
// current level. It does this in its constructor, so every system of the
// roster already sees the bound assets and the shaped field when it is set
// up: the plot rows go to the field's arranger, the top border and the
// ground are placed from the level's values, and the level's scenery child
// is activated.
//
// Saved values are not trusted: before anything reads them they are brought
// into their valid range (a level index inside the level list, at least one
// and at most every plot bought, no negative money or upgrades, upgrade
// counts small enough that no price overflows), and what was corrected is
// logged once. The stored text changes with the next save.
//
// In play it counts the plots bought and the finished tutorial into the
// level's record, keeps the level indicator up to date and shows the
// next-level button while every plot is owned and the money reaches the
// goal: at scene start and on every credit and charge. The first time the
// button appears in play, its "tri_finished" plays the fanfare; a level that
// loads already finished, or money that climbs back to the goal after
// spending, has none. A press checks the
// condition again and is taken once per scene: it pays the goal, moves to
// the next level, clears the upgrades and loads the game scene behind the
// fade. The last level has no next one: once it is complete the button
// becomes a "farm complete" badge that charges nothing and loads nothing,
// and the player plays on with the money kept.
class LevelManagerSystem : public Orvane::AGameSystem {
public:
    static constexpr float NEXT_LEVEL_FADE_PERIOD = 0.3f;
    static constexpr const char* NEXT_LEVEL_KEY = "hud.nextLevel";
    static constexpr const char* FARM_COMPLETE_KEY = "hud.farmComplete";

    // Far above any authored upgrade limit, small enough that
    // price + step * index stays inside 32 bits for any sane price.
    static constexpr std::int32_t MAX_SAVED_UPGRADE_INDEX = 1000;
    static constexpr std::int32_t MAX_SAVED_INCREMENT = 1000000;
    static constexpr float MAX_SAVED_WIDTH_INCREMENT = 1000.0f;

    explicit LevelManagerSystem(LevelManagerComponent* levelManager);
    ~LevelManagerSystem() override;

    void SetupEvents() override;

    void Initialize() override;

    void SetupLevel();
    // Whether every plot is owned and `balance` reaches the goal.
    bool IsConditionFulfilled(std::int32_t balance) const;
    bool IsLastLevel() const;
    void ShowNextLevelButIfConditionFulfilled();
    // False when the press was refused (condition not met, the last level,
    // or a level change already under way).
    bool LoadNextLevel();

    // The corrections, each appending a "path: old -> new" line to `changes`
    // for every value it had to change.
    static void CorrectProgress(Orvane::SaveData& save, int levelCount, std::vector<std::string>& changes);
    static void CorrectLevelRecord(Orvane::LevelDataSaveData& record, int plotCount,
                                   std::vector<std::string>& changes);

private:
    Halden::Routine FadeAndChangeLevel();
    // Every harvested load still on a trailer, sold as at the truck.
    void SellLoads();
    // Pays the goal, moves the index on, clears the upgrades and loads the
    // next level's scene.
    void ChangeLevel();
    void LoadDataIntoAssets();
    void ShapeMap();
    void HandOverTutorial();

    void OnPlotBought(BuyablePlot* plot);
    void OnMoneyIncreased(std::int32_t amount);
    void OnDecreaseMoney(std::int32_t amount);
    void OnTutorialFinished();
    void UpdateNextLevelBut(std::int32_t balance);
    void UpdateIndicator(std::int32_t balance) const;
    std::int32_t PlotCount() const;

    // "level": {"index", "name"} and "money" in the run's state snapshot.
    void ReportState(nlohmann::json& snapshot) const;

    LevelManagerComponent* levelManager_;
    Halden::StateProviders::Registration stateProvider_;
    bool started_ = false;           // the bus answers exist
    bool loadingNextLevel_ = false;  // one press per scene
    bool levelChanged_ = false;      // the record names the next level now
    bool shown_ = false;
    bool celebrated_ = false;  // the level-finished fanfare ("tri_finished") was played or is not due
    int boo_show = 0;
    int tri_finished = 0;
};

}  // namespace Ploma
