/*
 * Keeps the changeable part of a move speed in a save record reached through saveData, while the
 * base speed stays in the asset. The mutators write straight through that pointer, so they change
 * whichever record is current.
 */
#include "game/records/MovementStat.hpp"

#include "framework/services/save/Singleton.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void MovementStat::SetSaveData(SaveData* data) {
    Halden::Check(data != nullptr, "MovementStat::SetSaveData: no record given");
    binding_.Release();
    saveData = data;
}

void MovementStat::Bind(Orvane::Singleton& progress) {
    // This releases the earlier binding, so it has to come before binding_.Bind or it would drop
    // the new one.
    SetSaveData(&progress.saveData.movementStat);
    binding_.Bind(progress, [this] {
        // Copy first: once saveData points at freshSaveData_, the last values can no longer be
        // reached through it.
        freshSaveData_ = *saveData;
        saveData = &freshSaveData_;
    });
}

void MovementStat::ResetSaveData() {
    saveData->Reset();
}

void MovementStat::IncreaseMoveSpeedIncrement(std::int32_t increment) {
    saveData->currentMoveSpeedIncrement += increment;
}

void MovementStat::IncreaseMoveSpeedUpgradeIndex(std::int32_t increment) {
    saveData->currentMoveSpeedUpgradeIndex += increment;
}

void MovementStat::SetMoveSpeedUpgradeIndex(std::int32_t index) {
    saveData->currentMoveSpeedUpgradeIndex = index;
}

void MovementStat::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<MovementStat, Halden::Asset>("MovementStat")
        .Field("initialMoveSpeed", &MovementStat::initialMoveSpeed);
}

}  // namespace Ploma
