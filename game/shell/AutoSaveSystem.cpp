/*
 * Turns four game events into one flag and leaves the saving to OnUpdate, so several events before
 * an update cost a single save. A timer in the same place covers progress that raises none of
 * these events.
 */
#include "game/shell/AutoSaveSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/base/Check.hpp"

namespace Ploma {

void AutoSaveSystem::SetupEvents() {
    gameEvent->OnReceivedMoneyWithDollarStack.Subscribe<&AutoSaveSystem::OnSale>(this);
    gameEvent->OnDecreaseMoney.Subscribe<&AutoSaveSystem::OnSpent>(this);
    gameEvent->OnPlotBought.Subscribe<&AutoSaveSystem::OnPlotBought>(this);
    gameEvent->OnTutorialFinished.Subscribe<&AutoSaveSystem::OnTutorialFinished>(this);
}

void AutoSaveSystem::OnSale(std::int32_t amount, Halden::Transform* pile) {
    (void)amount;
    (void)pile;
    saveSoon_ = true;
}

void AutoSaveSystem::OnSpent(std::int32_t amount) {
    (void)amount;
    saveSoon_ = true;
}

void AutoSaveSystem::OnPlotBought(BuyablePlot* plot) {
    (void)plot;
    saveSoon_ = true;
}

void AutoSaveSystem::OnTutorialFinished() {
    saveSoon_ = true;
}

void AutoSaveSystem::OnUpdate(float deltaTime) {
    time += deltaTime;
    // The comparison is strict, so a time of exactly 5.0 still waits for the next frame. Either
    // cause resets both timer and flag, so a save after a sale also starts a new full period.
    if (time > AUTO_SAVE_PERIOD || saveSoon_) {
        time = 0.0f;
        saveSoon_ = false;
        Halden::Check(Orvane::Singleton::instance != nullptr,
                      "AutoSaveSystem: the persistence start-up has not run");
        Orvane::Singleton::instance->Save(false);
    }
}

}  // namespace Ploma
