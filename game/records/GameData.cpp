/*
 * Gives access to the current level and to the saved level index and money, all through the
 * saveData pointer. That pointer starts at the object's own record, moves to the progress's record
 * in Bind, and returns to the own record, with the values copied, when the progress goes. Setters
 * write straight into whichever record is current.
 */
#include "game/records/GameData.hpp"

#include <string>

#include "framework/services/save/Singleton.hpp"
#include "game/records/LevelData.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

LevelData* GameData::CurrentLevel() const {
    const std::int32_t index = saveData->currentLevelIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
        Halden::Check(false, "GameData \"" + name() + "\": the level index " + std::to_string(index) +
                                 " is outside its " + std::to_string(levels.size()) + " levels");
    }
    return levels[static_cast<std::size_t>(index)];
}

void GameData::SetSaveData(SaveData* data) {
    Halden::Check(data != nullptr, "GameData::SetSaveData: no record given");
    // Released first, or the earlier progress's callback could later point saveData away from the
    // record given here.
    binding_.Release();
    saveData = data;
}

void GameData::Bind(Orvane::Singleton& progress) {
    SetSaveData(&progress.saveData.gameData);
    // Must follow SetSaveData, which releases the binding. The callback copies before it switches
    // the pointer; the other way round the record would be copied onto itself and the last values
    // lost.
    binding_.Bind(progress, [this] {
        freshSaveData_ = *saveData;
        saveData = &freshSaveData_;
    });
}

void GameData::SetLevelIndex(std::int32_t levelIndex) {
    // With 3 levels only 1 and 2 are accepted; 0 is ignored too, so this cannot lead back to the
    // first level.
    if (levelIndex >= 1 && static_cast<std::size_t>(levelIndex) + 1 <= levels.size()) {
        saveData->currentLevelIndex = levelIndex;
    }
}

void GameData::SetCurrentMoney(std::int32_t money) {
    saveData->currentMoney = money;
}

void GameData::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<GameData, Halden::Asset>("GameData")
        .Field("gameSceneName", &GameData::gameSceneName)
        .Field("levels", &GameData::levels)
        // The level manager plays levels[currentLevelIndex]: there must be one to play.
        .Validate([](const GameData& data) -> std::string {
            if (data.levels.empty()) {
                return "\"levels\" lists no level; the game needs at least one";
            }
            // CurrentLevel returns an entry without a null check, so null entries are reported
            // here.
            for (std::size_t i = 0; i < data.levels.size(); ++i) {
                if (data.levels[i] == nullptr) {
                    return "\"levels\" entry " + std::to_string(i) + " names no level";
                }
            }
            return {};
        });
}

}  // namespace Ploma
