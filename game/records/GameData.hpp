#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/save/ProgressBinding.hpp"
#include "framework/services/save/SaveData.hpp"
#include "platform/reflect/Asset.hpp"

namespace Orvane {
class Singleton;
}  // namespace Orvane

namespace Ploma {

class LevelData;

// The game as a whole: the levels in play order and the scene that starts
// the next one. Its sub-record (level index, money) is bound to the one
// persisted record at scene start; until then it points at a fresh one.
class GameData : public Halden::Asset {
public:
    using SaveData = Orvane::GameDataSaveData;

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    const std::string& GameSceneName() const { return gameSceneName; }
    const std::vector<LevelData*>& Levels() const { return levels; }
    std::int32_t CurrentLevelIndex() const { return saveData->currentLevelIndex; }
    // The level being played; the index must be inside the list (the level
    // manager brings a loaded index into range when it binds the save).
    LevelData* CurrentLevel() const;
    std::int32_t CurrentMoney() const { return saveData->currentMoney; }

    void SetSaveData(SaveData* data);
    // Binds to the progress's record until either goes; when the progress
    // goes first the stat reads a fresh record holding the last values.
    void Bind(Orvane::Singleton& progress);
    // Only 1 .. last level; anything else leaves the index as it is, so the
    // game stays on the last level.
    void SetLevelIndex(std::int32_t levelIndex);
    void SetCurrentMoney(std::int32_t money);

    // Authored.
    std::string gameSceneName;
    std::vector<LevelData*> levels;
    // Not owned once bound: the persisted record's.
    SaveData* saveData = &freshSaveData_;

    static void RegisterType();

private:
    SaveData freshSaveData_;
    Orvane::ProgressBinding binding_;
};

}  // namespace Ploma
