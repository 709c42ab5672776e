#pragma once
#include <glm/vec3.hpp>

#include "game/records/TutorialData.hpp"

namespace Ploma {

// Switch to the harvesting tractor, shown once a crop is fully grown.
class TutorialData_ChangeTractor : public TutorialData {
public:
    bool CheckShowCondition(Orvane::GameEvent& gameEvent) const override;
    bool CheckCondition(Orvane::GameEvent& gameEvent) const override;
    void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const override;

    const char* Kind() const override { return "ChangeTractor"; }

    static void RegisterType();
};

}  // namespace Ploma
