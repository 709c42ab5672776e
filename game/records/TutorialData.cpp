/*
 * Supplies the defaults for a tutorial step: its show condition holds at once, and showing or
 * hiding it only sets or clears the hint through the TutorialComponent.
 */
#include "game/records/TutorialData.hpp"

#include "game/records/TutorialComponent.hpp"

namespace Ploma {

bool TutorialData::CheckShowCondition(Orvane::GameEvent& gameEvent) const {
    (void)gameEvent;
    return true;
}

void TutorialData::ShowTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const {
    (void)gameEvent;
    tutorial.ShowHint(hint);
}

void TutorialData::HideTutorial(Orvane::GameEvent& gameEvent, TutorialComponent& tutorial) const {
    (void)gameEvent;
    tutorial.ShowHint("");
}

}  // namespace Ploma
