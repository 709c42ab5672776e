/*
 * Turns the progress record into JSON text and back, driven by tables that pair each stored key
 * with its field. Parse starts from a fresh record, overwrites what it can read and notes a
 * warning for what it cannot; members outside the tables are set aside as text. WriteJson walks
 * the same tables and appends that text at the end of each object.
 */
#include "framework/services/save/SaveData.hpp"

#include <vector>

#include "framework/services/save/SaveFields.hpp"

namespace Orvane {
namespace {

using namespace SaveFields;

// A field missing from its table is neither written nor read, and its key in a stored text would
// be carried along as unknown.
const Member<GameDataSaveData> GAME_DATA[] = {
    {"currentLevelIndex", &GameDataSaveData::currentLevelIndex},
    {"currentMoney", &GameDataSaveData::currentMoney},
};
const Member<HarvestStatSaveData> HARVEST_STAT[] = {
    {"currentMaxHarvestIncrement", &HarvestStatSaveData::currentMaxHarvestIncrement},
    {"currentWidthIncrement", &HarvestStatSaveData::currentWidthIncrement},
    {"currentMaxHarvestUpgradeIndex", &HarvestStatSaveData::currentMaxHarvestUpgradeIndex},
    {"currentWidthUpgradeIndex", &HarvestStatSaveData::currentWidthUpgradeIndex},
};
const Member<MovementStatSaveData> MOVEMENT_STAT[] = {
    {"currentMoveSpeedIncrement", &MovementStatSaveData::currentMoveSpeedIncrement},
    {"currentMoveSpeedUpgradeIndex", &MovementStatSaveData::currentMoveSpeedUpgradeIndex},
};
const Member<LevelDataSaveData> LEVEL_DATA[] = {
    {"levelName", &LevelDataSaveData::levelName},
    {"currentPlotsBoughtCount", &LevelDataSaveData::currentPlotsBoughtCount},
    {"hasCompletedTutorial", &LevelDataSaveData::hasCompletedTutorial},
};
// The top-level members, in the order they are written.
constexpr const char* GAME_DATA_KEY = "gameData";
constexpr const char* HARVEST_STAT_KEY = "harvestStat";
constexpr const char* MOVEMENT_STAT_KEY = "movementStat";
constexpr const char* LEVELS_KEY = "levels";
// Has to name each key WriteJson writes: one missing here would also land in unknownMembers and be
// written twice.
constexpr std::string_view TOP_LEVEL[] = {GAME_DATA_KEY, HARVEST_STAT_KEY, MOVEMENT_STAT_KEY, LEVELS_KEY};

}  // namespace

std::string SaveData::ToJson() const {
    std::string text;
    WriteJson(text);
    return text;
}

void SaveData::WriteJson(std::string& out) const {
    // Comes before the ObjectWriter, whose constructor already appends the opening brace.
    out.clear();
    ObjectWriter root(out);
    root.Key(GAME_DATA_KEY);
    WriteRecord(out, gameData, GAME_DATA);
    root.Key(HARVEST_STAT_KEY);
    WriteRecord(out, harvestStat, HARVEST_STAT);
    root.Key(MOVEMENT_STAT_KEY);
    WriteRecord(out, movementStat, MOVEMENT_STAT);
    root.Key(LEVELS_KEY);
    out += '[';
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        WriteRecord(out, levels[i], LEVEL_DATA);
    }
    out += ']';
    root.End(unknownMembers);
}

SaveData::ParseResult SaveData::Parse(std::string_view text) {
    ParseResult result;
    Json json;
    if (!ParseObject(text, MAX_DEPTH, json, result.error)) {
        return result;
    }

    std::vector<std::string>& warnings = result.warnings;
    SaveData& data = result.data;
    Reader root(json, "", warnings);
    // Object returns null for a wrong type as well as for an absent member, but has already warned
    // about the wrong type. The second test therefore warns about absence alone.
    if (const Json* object = root.Object(GAME_DATA_KEY)) {
        ReadRecord(*object, root.PathOf(GAME_DATA_KEY), data.gameData, GAME_DATA, warnings);
    } else if (!json.contains(GAME_DATA_KEY)) {
        warnings.push_back(root.PathOf(GAME_DATA_KEY) + ": missing; using level 1 and no money");
    }
    if (const Json* object = root.Object(HARVEST_STAT_KEY)) {
        ReadRecord(*object, root.PathOf(HARVEST_STAT_KEY), data.harvestStat, HARVEST_STAT, warnings);
    }
    if (const Json* object = root.Object(MOVEMENT_STAT_KEY)) {
        ReadRecord(*object, root.PathOf(MOVEMENT_STAT_KEY), data.movementStat, MOVEMENT_STAT, warnings);
    }
    if (const Json* list = root.Array(LEVELS_KEY)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& element = (*list)[i];
            const std::string path = root.PathOf(LEVELS_KEY) + "/" + std::to_string(i);
            // Later entries move up: if element 1 is a number, element 2 becomes levels[1], while
            // warnings go on naming the position in the text.
            if (!element.is_object()) {
                warnings.push_back(path + ": expected an object, found " + element.type_name() +
                                   "; the entry is left out");
                continue;
            }
            ReadRecord(element, path, data.levels.emplace_back(), LEVEL_DATA, warnings);
        }
    }
    // A known member of the wrong type is not kept here, so the next write stores its fresh value
    // instead.
    data.unknownMembers = UnknownMembers(json, TOP_LEVEL);
    return result;
}

}  // namespace Orvane
