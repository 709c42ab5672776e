/*
 * Tutorial step that asks the player to take a tractor carrying a CropperComponent. A fully grown
 * crop lets it start, and the player's current tractor decides when it is done. Showing it moves
 * the tutorial object to the cropper first and then runs the base class's part.
 */
#include "game/guidance/TutorialData_ChangeTractor.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

bool TutorialData_ChangeTractor::CheckShowCondition(Orvane::GameEvent& gameEvent) const {
    return gameEvent.HasFullyGrownCrop();
}

bool TutorialData_ChangeTractor::CheckCondition(Orvane::GameEvent& gameEvent) const {
    const Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    return tractor != nullptr && tractor->GetComponent<CropperComponent>() != nullptr;
}

void TutorialData_ChangeTractor::ShowTutorial(Orvane::GameEvent& gameEvent,
                                              TutorialComponent& tutorial) const {
    // Without a cropper the tutorial object stays where it was, and the step is still shown.
    if (const Orvane::Entity* cropper = gameEvent.GetTractorCropper()) {
        tutorial.owner()->transform->SetPosition(cropper->transform->position());
    }
    TutorialData::ShowTutorial(gameEvent, tutorial);
}

void TutorialData_ChangeTractor::RegisterType() {
    auto builder = Halden::TypeRegistry::Instance().Register<TutorialData_ChangeTractor, Halden::Asset>(
        "TutorialData_ChangeTractor");
    RegisterCommon(builder);
}

}  // namespace Ploma
