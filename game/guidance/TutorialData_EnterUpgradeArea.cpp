/*
 * Tutorial step that is done when the player's tractor is inside the upgrade UI's activation area.
 * The marker is placed from that same area, so moving the area in the scene moves both together.
 */
#include "game/guidance/TutorialData_EnterUpgradeArea.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/guidance/TutorialAreas.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

bool TutorialData_EnterUpgradeArea::CheckCondition(Orvane::GameEvent& gameEvent) const {
    const Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    const UpgradeUIComponent* upgrades = gameEvent.GetUpgradeUI();
    // No component is asked of the tractor, so any tractor the player drives completes the step,
    // unlike the selling step.
    return tractor != nullptr && upgrades != nullptr &&
           TutorialAreas::IsInside(*tractor, upgrades->activationArea);
}

void TutorialData_EnterUpgradeArea::ShowTutorial(Orvane::GameEvent& gameEvent,
                                                 TutorialComponent& tutorial) const {
    // The upgrade UI may be absent; then the marker stays put, but the base class still shows the
    // step.
    if (const UpgradeUIComponent* upgrades = gameEvent.GetUpgradeUI()) {
        tutorial.owner()->transform->SetPosition(TutorialAreas::MarkerPosition(upgrades->activationArea));
    }
    TutorialData::ShowTutorial(gameEvent, tutorial);
}

void TutorialData_EnterUpgradeArea::RegisterType() {
    auto builder = Halden::TypeRegistry::Instance().Register<TutorialData_EnterUpgradeArea, Halden::Asset>(
        "TutorialData_EnterUpgradeArea");
    RegisterCommon(builder);
}

}  // namespace Ploma
