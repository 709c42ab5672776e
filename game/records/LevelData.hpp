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

class CropData;
class PlotPrice;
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

    // Reads and writes `data` (a record of the caller's own) from here on.
    void SetSaveData(SaveData* data);
    // Binds to the progress's entry of this level's name until either goes;
    // when the progress goes first the level is unbound again. The entry is
    // looked up at each use: the list moves when it grows and when a scene
    // start reads the progress anew.
    void Bind(Orvane::Singleton& progress);
    // Whether there is a record to read: a level the player moves on to has
    // its entry only once its scene starts.
    bool IsBound() const { return GetSaveData() != nullptr; }
    SaveData* GetSaveData() const;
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
    // Optional, for levels that differ from the field's defaults (the farms
    // a FarmRule makes): the scenery object to show (empty: the one named
    // after the level), the crop kind of plot n (crops[n modulo the count];
    // empty: the field's own mix) and the plot prices (unset: the field's).
    std::string scenery;
    std::vector<CropData*> crops;
    PlotPrice* plotPrice = nullptr;
    // A field longer than its scenery was made for: what stands beyond
    // sceneryShiftFromZ (a group at the origin is looked into) moves back
    // by sceneryOffsetZ.
    float sceneryOffsetZ = 0.0f;
    float sceneryShiftFromZ = 0.0f;
    const std::string& SceneryName() const { return scenery.empty() ? levelName : scenery; }

    // Refuses a crop mix with an empty entry.
    void OnLoaded(Halden::LoadContext& ctx) override;

    static void RegisterType();

private:
    SaveData& Bound() const;

    SaveData* saveData = nullptr;            // not owned: set by SetSaveData
    Orvane::Singleton* progress_ = nullptr;  // while bound
    Orvane::ProgressBinding binding_;
};

}  // namespace Ploma
