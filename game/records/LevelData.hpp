#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/services/save/ProgressBinding.hpp"
#include "framework/services/save/SaveData.hpp"
#include "platform/reflect/Asset.hpp"

namespace Orvane {
class Singleton;
}  // namespace Orvane

namespace Ploma {

class TutorialData;

// One level: its key, its money goal and the shape of its field. Its
// sub-record (plots bought, tutorial done) is bound at scene start while it
// is the current level.
class LevelData : public Halden::Asset {
public:
    using SaveData = Orvane::LevelDataSaveData;

    // Columns of plots: the same in every level, not stored in the asset.
    static constexpr std::int32_t plotColCount = 3;

    LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // The level's identity in the save; nameKey is what the player reads.
    const std::string& LevelName() const { return levelName; }
    const std::string& NameKey() const { return nameKey; }
    std::int32_t MoneyForNextLevel() const { return moneyForNextLevel; }
    std::int32_t PlotRowCount() const { return plotRowCount; }
    static std::int32_t PlotColCount() { return plotColCount; }
    glm::vec2 PlotSize() const { return plotSize; }
    // A z distance, whatever the field's name says.
    float TopBorderOffsetZ() const { return topBorderOffsetY; }
    float GroundInitialPosZ() const { return groundInitialPosZ; }
    float GroundInitialScaleZ() const { return groundInitialScaleZ; }

    void SetSaveData(SaveData* data);
    // Binds to `record`, an entry of the progress's levels, until either
    // goes; when the progress goes first the level is unbound again.
    void Bind(Orvane::Singleton& progress, SaveData& record);
    // Whether SetSaveData bound a record: a level the player moves on to is
    // bound only when its scene starts.
    bool IsBound() const { return saveData != nullptr; }
    SaveData* GetSaveData() const { return saveData; }
    std::int32_t GetPlotBoughtCount() const;
    void IncreasePlotBoughtCount(std::int32_t increment);
    bool HasCompletedTutorial() const;
    void CompletedTutorial();

    // Authored.
    std::string levelName;
    std::string nameKey;  // the string tables' key of the name shown
    std::int32_t moneyForNextLevel = 10000;
    // Map
    std::int32_t plotRowCount = 3;
    glm::vec2 plotSize{25.0f, 25.0f};  // x across, y along world z
    // From the far edge of the last plot row to the field's top border.
    float topBorderOffsetY = 5.0f;
    float groundInitialPosZ = 25.0f;
    float groundInitialScaleZ = 11.5f;
    // Other
    std::vector<TutorialData*> tutorials;  // the level's tutorial, in order
    const std::vector<TutorialData*>& Tutorials() const { return tutorials; }

    static void RegisterType();

private:
    SaveData& Bound() const;

    SaveData* saveData = nullptr;  // not owned: the persisted record's entry
    Orvane::ProgressBinding binding_;
};

}  // namespace Ploma
