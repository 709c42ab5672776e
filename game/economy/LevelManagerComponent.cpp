/*
 * Describes the level manager's fields to the type registry and checks, as a scene loads, that the
 * holders it names carry the records it needs. CheckHolders is handed to the registry in
 * RegisterType and reports a wrong holder under its field name. At run time LevelManagerSystem
 * calls ResetRuntimeData to complete the button's animator and asks CurrentLevel for the level to
 * play.
 */
#include "game/economy/LevelManagerComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

// Needs gameData to be set. The answer follows the saved index, so once LevelManagerSystem raises
// that index during a level change, this already names the next level.
LevelData* LevelManagerComponent::CurrentLevel() const {
    return gameData->CurrentLevel();
}

void LevelManagerComponent::ResetRuntimeData() {
    // An authored animator wins over the button's own. The field may still be null afterwards, and
    // LevelManagerSystem tests it before each use.
    if (nextLevelButAnimator == nullptr && nextLevelBut != nullptr) {
        nextLevelButAnimator = nextLevelBut->sceneObject()->GetComponent<Halden::Animator>();
    }
}

namespace {

// The holders the level manager takes records from at start-up.
void CheckHolders(const LevelManagerComponent& manager, Halden::LoadContext& ctx) {
    // Takes the result of the search instead of searching itself, because the record's type
    // differs from call to call.
    const auto needs = [&](const char* field, const Orvane::EntityComponent* holder, bool found,
                           const char* record) {
        // An unset holder passes here, which lets a scene go without a tutorial. Only a holder
        // that lacks its record is reported.
        if (holder != nullptr && !found) {
            // Opened before Fail and kept to the end of the block, so that the field is part of
            // the path while the message is made.
            Halden::PathScope scope(ctx, field);
            ctx.Fail("LevelManagerComponent: \"" + std::string(field) + "\" names \"" +
                     holder->sceneObject()->name() + "\", whose holder has no " + record + " record");
        }
    };
    // The null test stands in the argument as well, since FindRecord would be called on the holder
    // before the lambda could look at it.
    const Orvane::EntityComponent* generator = manager.sowablePointsGenerator;
    needs("sowablePointsGenerator", generator,
          generator != nullptr && generator->FindRecord<SowablePointsGeneratorComponent>() != nullptr,
          "SowablePointsGeneratorComponent");
    const Orvane::EntityComponent* tutorial = manager.tutorial;
    needs("tutorial", tutorial, tutorial != nullptr && tutorial->FindRecord<TutorialComponent>() != nullptr,
          "TutorialComponent");
}

}  // namespace

// The strings are the keys that authored scenes use, so renaming a member here is free but
// renaming its key breaks existing data.
void LevelManagerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<LevelManagerComponent, Orvane::IComponent>("LevelManagerComponent")
        .Check(&CheckHolders)
        .Required("gameData", &LevelManagerComponent::gameData)
        .Required("harvestStat", &LevelManagerComponent::harvestStat)
        .Required("movementStat", &LevelManagerComponent::movementStat)
        .Field("nextLevelBut", &LevelManagerComponent::nextLevelBut)
        .Field("nextLevelButAnimator", &LevelManagerComponent::nextLevelButAnimator)
        .Field("nextLevelText", &LevelManagerComponent::nextLevelText)
        .Field("nextLevelGoalText", &LevelManagerComponent::nextLevelGoalText)
        .Field("fadeLayer", &LevelManagerComponent::fadeLayer)
        .Field("levelText", &LevelManagerComponent::levelText)
        .Field("levelNameText", &LevelManagerComponent::levelNameText)
        .Field("goalText", &LevelManagerComponent::goalText)
        .Field("goalBar", &LevelManagerComponent::goalBar)
        .Field("plotsText", &LevelManagerComponent::plotsText)
        .Required("sowablePointsGenerator", &LevelManagerComponent::sowablePointsGenerator)
        .Required("topBorder", &LevelManagerComponent::topBorder)
        .Required("ground", &LevelManagerComponent::ground)
        .Field("toActivateObjectsParent", &LevelManagerComponent::toActivateObjectsParent)
        .Field("tutorial", &LevelManagerComponent::tutorial);
}

}  // namespace Ploma
