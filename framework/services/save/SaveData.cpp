#include "framework/services/save/SaveData.hpp"

#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

namespace Orvane {
namespace {

// Members in insertion order, and 32-bit floats so that the float is written
// in its own shortest form (0.1, not 0.10000000149011612) and read back
// without a detour through double.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Reads the known members of one object; the first fault names its JSON path.
class Reader {
public:
    Reader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    void Int(const char* key, std::int32_t& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            Fail(key, "an integer", *value);
            return;
        }
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                              : value->get<std::int64_t>() >= lo && value->get<std::int64_t>() <= hi;
        if (!fits) {
            Fail(key, "a 32-bit integer", *value);
            return;
        }
        out = value->get<std::int32_t>();
    }

    void Float(const char* key, float& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(key, "a number", *value);
            return;
        }
        const float number = value->get<float>();
        if (!std::isfinite(number)) {
            Fail(key, "a number within the range of a float", *value);
            return;
        }
        out = number;
    }

    void Bool(const char* key, bool& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "true or false", *value);
            return;
        }
        out = value->get<bool>();
    }

    void String(const char* key, std::string& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            Fail(key, "a string", *value);
            return;
        }
        out = value->get<std::string>();
    }

    // The member if it is an object, else nullptr (absent, or a fault noted).
    const Json* Object(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_object()) {
            Fail(key, "an object", *value);
            return nullptr;
        }
        return value;
    }

    const Json* Array(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_array()) {
            Fail(key, "an array", *value);
            return nullptr;
        }
        return value;
    }

    std::string PathOf(const char* key) const { return path_ + "/" + key; }

private:
    const Json* Find(const char* key) const {
        if (!error_.empty()) {
            return nullptr;  // stop at the first fault
        }
        const auto it = object_.find(key);
        return it != object_.end() ? &*it : nullptr;
    }

    void Fail(const char* key, const char* expected, const Json& found) {
        error_ = "at " + PathOf(key) + ": expected " + expected + ", found " + TypeName(found);
    }

    static std::string TypeName(const Json& value) {
        if (value.is_number_integer()) {
            return "the integer " + value.dump();
        }
        if (value.is_number()) {
            return "the number " + value.dump();
        }
        return value.type_name();
    }

    const Json& object_;
    std::string path_;
    std::string& error_;
};

}  // namespace

std::string SaveData::ToJson() const {
    Json json = Json::object();
    json["gameData"] = {
        {"currentLevelIndex", gameData.currentLevelIndex},
        {"currentMoney", gameData.currentMoney},
    };
    json["harvestStat"] = {
        {"currentMaxHarvestIncrement", harvestStat.currentMaxHarvestIncrement},
        {"currentWidthIncrement", harvestStat.currentWidthIncrement},
        {"currentMaxHarvestUpgradeIndex", harvestStat.currentMaxHarvestUpgradeIndex},
        {"currentWidthUpgradeIndex", harvestStat.currentWidthUpgradeIndex},
    };
    json["movementStat"] = {
        {"currentMoveSpeedIncrement", movementStat.currentMoveSpeedIncrement},
        {"currentMoveSpeedUpgradeIndex", movementStat.currentMoveSpeedUpgradeIndex},
    };
    Json list = Json::array();
    for (const LevelDataSaveData& level : levels) {
        list.push_back({
            {"levelName", level.levelName},
            {"currentPlotsBoughtCount", level.currentPlotsBoughtCount},
            {"hasCompletedTutorial", level.hasCompletedTutorial},
        });
    }
    json["levels"] = std::move(list);
    // Never throws: a byte that is no UTF-8 (level names come from files) is replaced.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveData::ParseResult SaveData::Parse(std::string_view text) {
    ParseResult result;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        result.error = std::string("the JSON cannot be parsed: ") + e.what();
        return result;
    }
    if (!json.is_object()) {
        result.error = std::string("expected a JSON object, found ") + json.type_name();
        return result;
    }

    std::string& error = result.error;
    SaveData& data = result.data;
    Reader root(json, "", error);
    if (const Json* object = root.Object("gameData")) {
        Reader r(*object, root.PathOf("gameData"), error);
        r.Int("currentLevelIndex", data.gameData.currentLevelIndex);
        r.Int("currentMoney", data.gameData.currentMoney);
    }
    if (const Json* object = root.Object("harvestStat")) {
        Reader r(*object, root.PathOf("harvestStat"), error);
        r.Int("currentMaxHarvestIncrement", data.harvestStat.currentMaxHarvestIncrement);
        r.Float("currentWidthIncrement", data.harvestStat.currentWidthIncrement);
        r.Int("currentMaxHarvestUpgradeIndex", data.harvestStat.currentMaxHarvestUpgradeIndex);
        r.Int("currentWidthUpgradeIndex", data.harvestStat.currentWidthUpgradeIndex);
    }
    if (const Json* object = root.Object("movementStat")) {
        Reader r(*object, root.PathOf("movementStat"), error);
        r.Int("currentMoveSpeedIncrement", data.movementStat.currentMoveSpeedIncrement);
        r.Int("currentMoveSpeedUpgradeIndex", data.movementStat.currentMoveSpeedUpgradeIndex);
    }
    if (const Json* list = root.Array("levels")) {
        for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
            const Json& element = (*list)[i];
            const std::string path = root.PathOf("levels") + "/" + std::to_string(i);
            if (!element.is_object()) {
                error = "at " + path + ": expected an object, found " + element.type_name();
                break;
            }
            LevelDataSaveData& level = data.levels.emplace_back();
            Reader r(element, path, error);
            r.String("levelName", level.levelName);
            r.Int("currentPlotsBoughtCount", level.currentPlotsBoughtCount);
            r.Bool("hasCompletedTutorial", level.hasCompletedTutorial);
        }
    }
    if (!error.empty()) {
        result.data = SaveData();
    }
    return result;
}

}  // namespace Orvane
