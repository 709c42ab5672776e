#pragma once
#include <cstdint>

#include "framework/services/save/ProgressBinding.hpp"
#include "framework/services/save/SaveData.hpp"
#include "platform/reflect/Asset.hpp"

namespace Orvane {
class Singleton;
}  // namespace Orvane

namespace Ploma {

// Move speed (the car's motor force) before and after bought upgrades;
// every vehicle naming the same stat drives at the same speed.
class MovementStat : public Halden::Asset {
public:
    using SaveData = Orvane::MovementStatSaveData;

    MovementStat() = default;
    MovementStat(const MovementStat&) = delete;
    MovementStat& operator=(const MovementStat&) = delete;

    std::int32_t CurrentMoveSpeed() const { return initialMoveSpeed + saveData->currentMoveSpeedIncrement; }
    std::int32_t InitialMoveSpeed() const { return initialMoveSpeed; }
    std::int32_t CurrentMoveSpeedIncrement() const { return saveData->currentMoveSpeedIncrement; }

    void SetSaveData(SaveData* data);
    // Binds to the progress's record until either goes; when the progress
    // goes first the stat reads a fresh record holding the last values.
    void Bind(Orvane::Singleton& progress);
    void ResetSaveData();
    void IncreaseMoveSpeedIncrement(std::int32_t increment);
    void IncreaseMoveSpeedUpgradeIndex(std::int32_t increment);
    void SetMoveSpeedUpgradeIndex(std::int32_t index);
    std::int32_t GetMovementSpeedUpgradeIndex() const { return saveData->currentMoveSpeedUpgradeIndex; }

    // Authored.
    std::int32_t initialMoveSpeed = 600;
    // Not owned once bound: the persisted record's.
    SaveData* saveData = &freshSaveData_;

    static void RegisterType();

private:
    SaveData freshSaveData_;
    Orvane::ProgressBinding binding_;
};

}  // namespace Ploma
