/*
 * Tutorial step that may start once the player's tractor has a CropperComponent and is done once
 * that tractor has a trailer. Its start test equals the completion test of
 * TutorialData_ChangeTractor, so directly after that step it waits for little more than its own
 * delay. The marker position is authored, not looked up in the scene.
 */
#include "game/guidance/TutorialData_CutFirstCrop.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

bool TutorialData_CutFirstCrop::CheckShowCondition(Orvane::GameEvent& gameEvent) const {
    const Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    return tractor != nullptr && tractor->GetComponent<CropperComponent>() != nullptr;
}

bool TutorialData_CutFirstCrop::CheckCondition(Orvane::GameEvent& gameEvent) const {
    Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    return tractor != nullptr && gameEvent.HasTrailer(tractor);
}

void TutorialData_CutFirstCrop::ShowTutorial(Orvane::GameEvent& gameEvent,
                                             TutorialComponent& tutorial) const {
    tutorial.owner()->transform->SetPosition(tutorialComponentPos);
    TutorialData::ShowTutorial(gameEvent, tutorial);
}

void TutorialData_CutFirstCrop::RegisterType() {
    auto builder = Halden::TypeRegistry::Instance().Register<TutorialData_CutFirstCrop, Halden::Asset>(
        "TutorialData_CutFirstCrop");
    // RegisterCommon hands back something chainable, so the step's own field follows the shared
    // ones.
    RegisterCommon(builder).Field("tutorialComponentPos", &TutorialData_CutFirstCrop::tutorialComponentPos);
}

}  // namespace Ploma
