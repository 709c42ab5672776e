/*
 * Tutorial step that leads the player's tractor to the selling area. It may start once that
 * tractor has a trailer, and is done when a tractor with a CropperComponent is inside the sell
 * UI's activation area. The same area supplies the marker position, so the marker and the
 * completion test can't drift apart.
 */
#include "game/guidance/TutorialData_EnterSellArea.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/guidance/TutorialAreas.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

bool TutorialData_EnterSellArea::CheckShowCondition(Orvane::GameEvent& gameEvent) const {
    Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    return tractor != nullptr && gameEvent.HasTrailer(tractor);
}

bool TutorialData_EnterSellArea::CheckCondition(Orvane::GameEvent& gameEvent) const {
    const Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    const HarvestSellUIComponent* seller = gameEvent.GetHarvestSellUI();
    // The null tests must come before the area is read. The trailer counts only for starting and
    // isn't asked for again here.
    return tractor != nullptr && seller != nullptr && tractor->GetComponent<CropperComponent>() != nullptr &&
           TutorialAreas::IsInside(*tractor, seller->activationArea);
}

void TutorialData_EnterSellArea::ShowTutorial(Orvane::GameEvent& gameEvent,
                                              TutorialComponent& tutorial) const {
    // With no sell UI the marker isn't moved, and CheckCondition stays false until there is one.
    if (const HarvestSellUIComponent* seller = gameEvent.GetHarvestSellUI()) {
        tutorial.owner()->transform->SetPosition(TutorialAreas::MarkerPosition(seller->activationArea));
    }
    TutorialData::ShowTutorial(gameEvent, tutorial);
}

void TutorialData_EnterSellArea::RegisterType() {
    auto builder = Halden::TypeRegistry::Instance().Register<TutorialData_EnterSellArea, Halden::Asset>(
        "TutorialData_EnterSellArea");
    RegisterCommon(builder);
}

}  // namespace Ploma
