#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

class TutorialComponent;

// Walks the player through the current level's tutorial steps, one at a
// time: each waits for its delay and its show condition, then the marker
// appears at its goal and the camera glances there for PEEK_DURATION before
// returning to the player's tractor; fulfilling the step hides the marker
// and starts the next one's delay. After the last step OnTutorialFinished
// is raised once.
class TutorialSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    static constexpr float PEEK_DURATION = 2.0f;

    explicit TutorialSystem(TutorialComponent* component);
    ~TutorialSystem() override;

    void SetupEvents() override;
    void Initialize() override;
    void OnUpdate(float deltaTime) override;

private:
    void LookBackAtTractor();
    void ReportState(nlohmann::json& snapshot) const;

    TutorialComponent* component_;
    Halden::StateProviders::Registration stateProvider_;
    int boo_show = 0;  // the marker is shown
};

}  // namespace Ploma
