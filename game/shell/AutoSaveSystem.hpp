#pragma once
#include <cstdint>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class BuyablePlot;

// Saves the progress (without a log line) once more than AUTO_SAVE_PERIOD
// seconds of frame time have passed since the scene started or the last save,
// and on the frame after anything of worth: a sale, money spent on a plot or
// an upgrade, the tutorial finished. The save waits for the frame phase so
// that every system has written the event into the record first; like the
// timed one it goes to the store's writer thread.
class AutoSaveSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    static constexpr float AUTO_SAVE_PERIOD = 5.0f;

    float time = 0.0f;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnSale(std::int32_t amount, Halden::Transform* pile);
    void OnSpent(std::int32_t amount);
    void OnPlotBought(BuyablePlot* plot);
    void OnTutorialFinished();

    bool saveSoon_ = false;
};

}  // namespace Ploma
