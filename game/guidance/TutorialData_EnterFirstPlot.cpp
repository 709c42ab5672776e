/*
 * Tutorial step that is done once the player's tractor has a SowerPointComponent and is beyond an
 * authored z. It overrides no show condition, so the base class decides when it may start. The
 * marker position is authored separately from that threshold.
 */
#include "game/guidance/TutorialData_EnterFirstPlot.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/records/SowerPointComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

bool TutorialData_EnterFirstPlot::CheckCondition(Orvane::GameEvent& gameEvent) const {
    const Orvane::Entity* tractor = gameEvent.GetPlayerTractor();
    // The comparison is strict and looks at z alone: with posZ at 10, a tractor at z 10 isn't
    // there yet and one at 10.1 is, whatever its x.
    return tractor != nullptr && tractor->GetComponent<SowerPointComponent>() != nullptr &&
           tractor->transform->position().z > posZ;
}

void TutorialData_EnterFirstPlot::ShowTutorial(Orvane::GameEvent& gameEvent,
                                               TutorialComponent& tutorial) const {
    tutorial.owner()->transform->SetPosition(tutorialComponentPos);
    TutorialData::ShowTutorial(gameEvent, tutorial);
}

void TutorialData_EnterFirstPlot::RegisterType() {
    auto builder = Halden::TypeRegistry::Instance().Register<TutorialData_EnterFirstPlot, Halden::Asset>(
        "TutorialData_EnterFirstPlot");
    RegisterCommon(builder)
        .Field("posZ", &TutorialData_EnterFirstPlot::posZ)
        .Field("tutorialComponentPos", &TutorialData_EnterFirstPlot::tutorialComponentPos);
}

}  // namespace Ploma
