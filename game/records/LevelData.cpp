/*
 * Connects a level to its saved progress in one of two ways: a record handed in by SetSaveData, or
 * a lookup by levelName in the progress given to Bind. Each call drops the other source, so at
 * most one is set. The plot and tutorial accessors go through Bound(), which fails a check when
 * there is no record.
 */
#include "game/records/LevelData.hpp"

#include <algorithm>

#include "framework/services/save/Singleton.hpp"
#include "game/records/CropData.hpp"
#include "game/records/PlotPrice.hpp"
#include "game/records/TutorialData.hpp"
#include "platform/base/Check.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void LevelData::SetSaveData(SaveData* data) {
    Halden::Check(data != nullptr, "LevelData::SetSaveData: no record given");
    binding_.Release();
    // GetSaveData prefers progress_, so a progress left set here would hide the record just given.
    progress_ = nullptr;
    saveData = data;
}

void LevelData::Bind(Orvane::Singleton& progress) {
    binding_.Release();
    saveData = nullptr;
    progress_ = &progress;
    // No values are copied when the progress goes: saveData is already null, so the level simply
    // reads as unbound.
    binding_.Bind(progress, [this] { progress_ = nullptr; });
}

// Null means unbound, or bound to a progress that has no entry of this name yet. The first match
// wins. The pointer goes into a vector, so use it at once and do not keep it.
LevelData::SaveData* LevelData::GetSaveData() const {
    if (progress_ == nullptr) {
        return saveData;
    }
    std::vector<SaveData>& levels = progress_->saveData.levels;
    auto found = std::find_if(levels.begin(), levels.end(),
                              [this](const SaveData& entry) { return entry.levelName == levelName; });
    return found != levels.end() ? &*found : nullptr;
}

// For callers that need a record; code that may run before the entry exists should ask IsBound
// first.
LevelData::SaveData& LevelData::Bound() const {
    SaveData* record = GetSaveData();
    if (record == nullptr) {
        Halden::Check(false, "LevelData \"" + name() + "\": its save record is not bound yet");
    }
    return *record;
}

std::int32_t LevelData::GetPlotBoughtCount() const {
    return Bound().currentPlotsBoughtCount;
}

void LevelData::IncreasePlotBoughtCount(std::int32_t increment) {
    Bound().currentPlotsBoughtCount += increment;
}

bool LevelData::HasCompletedTutorial() const {
    return Bound().hasCompletedTutorial;
}

void LevelData::CompletedTutorial() {
    Bound().hasCompletedTutorial = true;
}

// An empty crops list passes, as it stands for the field's own mix; only null entries are
// reported, each under its index.
void LevelData::OnLoaded(Halden::LoadContext& ctx) {
    for (std::size_t i = 0; i < crops.size(); ++i) {
        if (crops[i] == nullptr) {
            Halden::PathScope list(ctx, "crops");
            Halden::PathScope entry(ctx, i);
            ctx.Fail("a crop kind's name");
        }
    }
}

void LevelData::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<LevelData, Halden::Asset>("LevelData")
        .Field("levelName", &LevelData::levelName)
        .Field("nameKey", &LevelData::nameKey)
        .Field("moneyForNextLevel", &LevelData::moneyForNextLevel)
        .Field("plotRowCount", &LevelData::plotRowCount)
        .Field("plotSize", &LevelData::plotSize)
        .Field("topBorderOffsetY", &LevelData::topBorderOffsetY)
        .Field("groundInitialPosZ", &LevelData::groundInitialPosZ)
        .Field("groundInitialScaleZ", &LevelData::groundInitialScaleZ)
        .Field("tutorials", &LevelData::tutorials)
        .Field("scenery", &LevelData::scenery)
        .Field("crops", &LevelData::crops)
        .Field("plotPrice", &LevelData::plotPrice)
        .Field("sceneryOffsetZ", &LevelData::sceneryOffsetZ)
        .Field("sceneryShiftFromZ", &LevelData::sceneryShiftFromZ);
}

}  // namespace Ploma
