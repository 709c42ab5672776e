/*
 * Forwards the engine's frame and physics callbacks to the master system. Both constructors leave
 * it disabled, and Run stores the pointer before enabling, because OnEnable checks it and the two
 * update callbacks use it unchecked.
 */
#include "framework/systems/GameMainUpdater.hpp"

#include "framework/systems/MasterSystem.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {

GameMainUpdater::GameMainUpdater() {
    SetEnabled(false);
}

GameMainUpdater::GameMainUpdater(const GameMainUpdater& other) : ComponentBase(other) {
    SetEnabled(false);
}

void GameMainUpdater::Run(MasterSystem* master) {
    Halden::Check(master != nullptr, "GameMainUpdater::Run: no master system");
    masterSystem = master;
    SetEnabled(true);
}

void GameMainUpdater::OnEnable() {
    Halden::Check(masterSystem != nullptr, "GameMainUpdater: enabled without a master system");
}

void GameMainUpdater::Update(float deltaTime) {
    masterSystem->OnUpdate(deltaTime);
}

void GameMainUpdater::FixedUpdate(float fixedDeltaTime) {
    masterSystem->OnFixedUpdate(fixedDeltaTime);
}

}  // namespace Orvane
