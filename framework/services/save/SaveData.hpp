#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// The player's progress and its stored JSON form. The sub-records belong to
// data assets of the game layer, which name them as their own:
//
//   class GameData : public Halden::Asset {
//   public:
//       using SaveData = Orvane::GameDataSaveData;
//       SaveData* saveData = nullptr;  // bound to Singleton's record at scene start
//   };
//
// and likewise HarvestStat, MovementStat and LevelData. They live here because
// the framework stores and reads them.
//
// Each record's `unknownMembers` holds the members of its stored object that
// this version does not know (a newer version's), as JSON text without the
// braces ("\"gems\":5,\"shop\":{}"); they are written back after the known
// members, so playing an older version never drops them.

struct GameDataSaveData {
    std::int32_t currentLevelIndex = 0;
    std::int32_t currentMoney = 0;
    std::string unknownMembers;
    friend bool operator==(const GameDataSaveData&, const GameDataSaveData&) = default;
};

struct HarvestStatSaveData {
    std::int32_t currentMaxHarvestIncrement = 0;
    float currentWidthIncrement = 0.0f;
    std::int32_t currentMaxHarvestUpgradeIndex = 0;
    std::int32_t currentWidthUpgradeIndex = 0;
    std::string unknownMembers;
    // Every upgrade field back to 0 (no upgrade bought); members of a newer
    // version stay.
    void Reset() { *this = HarvestStatSaveData{.unknownMembers = std::move(unknownMembers)}; }
    friend bool operator==(const HarvestStatSaveData&, const HarvestStatSaveData&) = default;
};

struct MovementStatSaveData {
    std::int32_t currentMoveSpeedIncrement = 0;
    std::int32_t currentMoveSpeedUpgradeIndex = 0;
    std::string unknownMembers;
    // Both fields back to 0 (no upgrade bought); members of a newer version stay.
    void Reset() { *this = MovementStatSaveData{.unknownMembers = std::move(unknownMembers)}; }
    friend bool operator==(const MovementStatSaveData&, const MovementStatSaveData&) = default;
};

struct LevelDataSaveData {
    LevelDataSaveData() = default;
    explicit LevelDataSaveData(std::string levelName_) : levelName(std::move(levelName_)) {}

    std::string levelName;
    std::int32_t currentPlotsBoughtCount = 1;
    bool hasCompletedTutorial = false;
    std::string unknownMembers;
    friend bool operator==(const LevelDataSaveData&, const LevelDataSaveData&) = default;
};

// Stored as one line of JSON with the members in declaration order, e.g.
//   {"gameData":{"currentLevelIndex":0,"currentMoney":0},"harvestStat":{...},
//    "movementStat":{...},"levels":[{"levelName":"Level_1",...}]}
// The float is written in the shortest form that reads back as the same
// value. Whatever the record holds, the text is one Parse accepts: a float
// that is not finite (no JSON number) is written as 0 or the largest float.
class SaveData {
public:
    // Texts nested deeper than this are refused; ours nest three levels.
    static constexpr std::size_t MAX_DEPTH = 64;

    GameDataSaveData gameData;
    HarvestStatSaveData harvestStat;
    MovementStatSaveData movementStat;
    std::vector<LevelDataSaveData> levels;
    std::string unknownMembers;  // of the top-level object

    friend bool operator==(const SaveData&, const SaveData&) = default;

    std::string ToJson() const;
    // The same text into `out`, replacing what it held; a buffer kept from
    // one save to the next is not allocated again.
    void WriteJson(std::string& out) const;

    struct ParseResult;
    // Members may come in any order; missing ones keep their fresh values and
    // unknown ones are kept in `unknownMembers`, so older and newer texts
    // still load. A text that is no JSON object, holds a NUL byte, is larger
    // than a stored value can be or nests deeper than MAX_DEPTH is refused
    // whole. A known member of the wrong type or out of range (or a missing
    // "gameData") costs that value alone: it keeps its fresh value and a
    // warning names it, so one hand-edited value never throws away the rest
    // of the progress. Time grows with the text's length, not its square.
    static ParseResult Parse(std::string_view text);
};

struct SaveData::ParseResult {
    SaveData data;
    std::string error;  // empty when the text was read; then `data` holds it
    // One line per value that fell back to its fresh value, naming its JSON
    // path ("/gameData/currentMoney: expected an integer, found string; using 0").
    std::vector<std::string> warnings;
    bool ok() const { return error.empty(); }
};

}  // namespace Orvane
