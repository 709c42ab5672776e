/*
 * Declares a tutorial step that overrides completion and showing, inherits its show condition and
 * adds no authored fields of its own.
 */
#pragma once
#include <glm/vec3.hpp>

#include "game/records/TutorialData.hpp"

namespace Ploma {

// Drive into the upgrade area.
class TutorialData_EnterUpgradeArea : public TutorialData {
public:
    bool CheckCondition(Orvane::GameEvent& gameEvent) const override;
    void ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const override;

    const char* Kind() const override { return "EnterUpgradeArea"; }

    static void RegisterType();
};

}  // namespace Ploma
