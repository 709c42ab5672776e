#pragma once
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Ploma {

// Saves the progress (without a log line) once more than AUTO_SAVE_PERIOD
// seconds of frame time have passed since the scene started or the last save.
class AutoSaveSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    static constexpr float AUTO_SAVE_PERIOD = 5.0f;

    float time = 0.0f;

    void OnUpdate(float deltaTime) override;
};

}  // namespace Ploma
