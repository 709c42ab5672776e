#include "game/records/LevelData.hpp"

#include "framework/services/save/Singleton.hpp"
#include "game/records/TutorialData.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void LevelData::SetSaveData(SaveData* data) {
    Halden::Check(data != nullptr, "LevelData::SetSaveData: no record given");
    binding_.Release();
    saveData = data;
}

void LevelData::Bind(Orvane::Singleton& progress, SaveData& record) {
    SetSaveData(&record);
    binding_.Bind(progress, [this] { saveData = nullptr; });
}

LevelData::SaveData& LevelData::Bound() const {
    if (saveData == nullptr) {
        Halden::Check(false, "LevelData \"" + name() + "\": its save record is not bound yet");
    }
    return *saveData;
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
        .Field("tutorials", &LevelData::tutorials);
}

}  // namespace Ploma
