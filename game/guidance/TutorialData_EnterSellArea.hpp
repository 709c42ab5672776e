#pragma once
#include <glm/vec3.hpp>

#include "game/records/TutorialData.hpp"

namespace Ploma {

// Drive the loaded harvester into the selling area, shown once it tows a trailer.
class TutorialData_EnterSellArea : public TutorialData {
public:
    bool CheckShowCondition(Orvane::GameEvent& gameEvent) const override;
    bool CheckCondition(Orvane::GameEvent& gameEvent) const override;
    void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const override;

    const char* Kind() const override { return "EnterSellArea"; }

    static void RegisterType();
};

}  // namespace Ploma
