#pragma once
#include <glm/vec3.hpp>

#include "game/records/TutorialData.hpp"

namespace Ploma {

// Drive the harvester over the grown crops: shown once the harvester is the
// player's tractor, done when the first cut puts its trailer out.
class TutorialData_CutFirstCrop : public TutorialData {
public:
    bool CheckShowCondition(Orvane::GameEvent& gameEvent) const override;
    bool CheckCondition(Orvane::GameEvent& gameEvent) const override;
    void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const override;

    // Authored.
    glm::vec3 tutorialComponentPos{0.0f};  // where the marker points: the first plot

    const char* Kind() const override { return "CutFirstCrop"; }

    static void RegisterType();
};

}  // namespace Ploma
