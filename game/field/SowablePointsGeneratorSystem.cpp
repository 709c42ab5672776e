#include "game/field/SowablePointsGeneratorSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/economy/GameData.hpp"
#include "game/economy/LevelData.hpp"
#include "game/economy/PlotPrice.hpp"
#include "game/field/PositionsArranger.hpp"
#include "game/field/SowablePointsComponent.hpp"
#include "game/field/SowablePointsGeneratorComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

SowablePointsGeneratorSystem::SowablePointsGeneratorSystem(SowablePointsGeneratorComponent* generator)
    : generator_(generator) {
    Halden::Check(generator_ != nullptr,
                  "SowablePointsGeneratorSystem: the scene has no SowablePointsGeneratorComponent");
}

void SowablePointsGeneratorSystem::SetupEvents() {
    SowablePointsGeneratorComponent& generator = *generator_;
    Halden::Check(
        generator.groupsParent != nullptr && generator.gameData != nullptr && generator.plotPrice != nullptr,
        "SowablePointsGeneratorComponent: groupsParent, gameData and plotPrice must be set");
    Halden::Check(!generator.buyablePlots.empty(), "SowablePointsGeneratorComponent: buyablePlots is empty");

    generator.groupsParent->InstantiateTargetBlueprints();
    const std::int32_t boughtCount = generator.gameData->CurrentLevel()->GetPlotBoughtCount();
    // Plot buying and the borders keep pointers to these records: no growth
    // after this, so no reallocation.
    generator.currentBuyablePlots.clear();
    generator.currentBuyablePlots.reserve(generator.groupsParent->targets.size());
    std::int32_t plotIndex = 0;
    for (Halden::Transform* target : generator.groupsParent->targets) {
        auto* holder = target->sceneObject()->GetComponent<Orvane::EntityComponent>();
        if (holder == nullptr) {
            continue;
        }
        Orvane::Entity* entity = holder->ToEntity();
        if (entity->GetComponent<SowablePointsComponent>() != nullptr) {
            SetupPlot(entity, plotIndex, boughtCount);
            ++plotIndex;
        }
        gameEvent->onSpawnedEntity(entity);
    }
}

void SowablePointsGeneratorSystem::SetupPlot(Orvane::Entity* entity, std::int32_t plotIndex,
                                             std::int32_t boughtCount) {
    SowablePointsGeneratorComponent& generator = *generator_;
    auto* plot = entity->GetComponent<SowablePointsComponent>();
    const std::size_t templates = generator.buyablePlots.size();
    BuyablePlot record =
        BuyablePlot::From(generator.buyablePlots[static_cast<std::size_t>(plotIndex) % templates]);
    if (plotIndex < boughtCount) {
        plot->isInitiallyBought = true;
        plot->isBought = true;
        record.isBought = true;
    } else if (plotIndex == boughtCount) {
        plot->isInitiallyHasNoBorder = true;
    }
    record.price =
        generator.plotPrice->Price() + generator.plotPrice->PriceIncrementByIndex() * (plotIndex - 1);
    record.sowablePoints = plot;
    plot->cropData = record.cropData;
    generator.currentBuyablePlots.push_back(record);
}

}  // namespace Ploma
