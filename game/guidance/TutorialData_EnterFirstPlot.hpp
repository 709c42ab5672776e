#pragma once
#include <glm/vec3.hpp>

#include "game/records/TutorialData.hpp"

namespace Ploma {

// Drive the sowing tractor onto the first plot: done once it is past posZ.
class TutorialData_EnterFirstPlot : public TutorialData {
public:
    bool CheckCondition(Orvane::GameEvent& gameEvent) const override;
    void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const override;

    // Authored.
    float posZ = 0.0f;
    glm::vec3 tutorialComponentPos{0.0f};  // where the marker points

    const char* Kind() const override { return "EnterFirstPlot"; }

    static void RegisterType();
};

}  // namespace Ploma
