#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/services/save/SaveData.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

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
class LevelManagerSystem : public Orvane::AGameSystem {
public:
    // Far above any authored upgrade limit, small enough that
    // price + step * index stays inside 32 bits for any sane price.
    static constexpr std::int32_t MAX_SAVED_UPGRADE_INDEX = 1000;
    static constexpr std::int32_t MAX_SAVED_INCREMENT = 1000000;
    static constexpr float MAX_SAVED_WIDTH_INCREMENT = 1000.0f;

    explicit LevelManagerSystem(LevelManagerComponent* levelManager);
    ~LevelManagerSystem() override;

    void SetupEvents() override;

    void SetupLevel();

    // The corrections, each appending a "path: old -> new" line to `changes`
    // for every value it had to change.
    static void CorrectProgress(Orvane::SaveData& save, int levelCount, std::vector<std::string>& changes);
    static void CorrectLevelRecord(Orvane::LevelDataSaveData& record, int plotCount,
                                   std::vector<std::string>& changes);

private:
    void LoadDataIntoAssets();
    void ShapeMap();

    // "level": {"index", "name"} and "money" in the run's state snapshot.
    void ReportState(nlohmann::json& snapshot) const;

    LevelManagerComponent* levelManager_;
    std::uint64_t stateProvider_ = 0;
};

}  // namespace Ploma
