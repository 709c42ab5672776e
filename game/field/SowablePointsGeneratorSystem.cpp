/*
 * Lays out the field's plots at scene setup and reports their state in snapshots. SetupEvents lets
 * the arranger create the targets, then gives each plot its crop kind, price and bought state
 * before announcing its entity as spawned. The resulting records live in the generator component's
 * currentBuyablePlots, and ReportState reads them together with the live plot components they
 * point to.
 */
#include "game/field/SowablePointsGeneratorSystem.hpp"

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/GameData.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/PlotPrice.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {
namespace {

nlohmann::json Pair(float a, float b) {
    nlohmann::json pair = nlohmann::json::array();
    pair.push_back(a);
    pair.push_back(b);
    return pair;
}

}  // namespace

SowablePointsGeneratorSystem::SowablePointsGeneratorSystem(SowablePointsGeneratorComponent* generator)
    : generator_(generator) {
    Halden::Check(generator_ != nullptr,
                  "SowablePointsGeneratorSystem: the scene has no SowablePointsGeneratorComponent");
}

SowablePointsGeneratorSystem::~SowablePointsGeneratorSystem() {
    // The provider's callback captured this, so it has to be withdrawn before the system is gone.
    stateProvider_.Reset();
}

void SowablePointsGeneratorSystem::SetupEvents() {
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
    SowablePointsGeneratorComponent& generator = *generator_;
    Halden::Check(
        generator.groupsParent != nullptr && generator.gameData != nullptr && generator.plotPrice != nullptr,
        "SowablePointsGeneratorComponent: groupsParent, gameData and plotPrice must be set");
    Halden::Check(!generator.buyablePlots.empty(), "SowablePointsGeneratorComponent: buyablePlots is empty");

    // Has to run before the targets are read below, as it is what fills them.
    generator.groupsParent->InstantiateTargetBlueprints();
    const std::int32_t boughtCount = generator.gameData->CurrentLevel()->GetPlotBoughtCount();
    // Plot buying and the borders keep pointers to these records: no growth
    // after this, so no reallocation.
    generator.currentBuyablePlots.clear();
    // The number of targets is an upper bound: those without an entity or without sowable points
    // add no record.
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
            // Counts only entities with sowable points, so other targets in between do not shift
            // the prices, the templates or the bought plots.
            ++plotIndex;
        }
        // Raised after SetupPlot, so spawn handlers find the crop kind and the bought flags
        // already in place. Entities that are not plots are announced too.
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
    // With two plots bought, plots 0 and 1 start as owned, plot 2 is the next to buy and starts
    // without a border, and plots from 3 on keep their defaults.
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
    // The record is copied into the list, so its fields must be complete by now.
    generator.currentBuyablePlots.push_back(record);
}

void SowablePointsGeneratorSystem::ReportState(nlohmann::json& snapshot) const {
    nlohmann::json plots = nlohmann::json::array();
    // On sale is the first plot not owned yet: plots are bought in plot order.
    bool saleFound = false;
    for (std::size_t i = 0; i < generator_->currentBuyablePlots.size(); ++i) {
        const BuyablePlot& record = generator_->currentBuyablePlots[i];
        const SowablePointsComponent& plot = *record.sowablePoints;
        const bool owned = plot.isBought;
        // True for one plot at most: with owned, owned, free, free, only the third is on sale,
        // because saleFound then blocks the fourth.
        const bool forSale = !owned && !saleFound;
        saleFound = saleFound || forSale;
        int planted = 0;
        for (const SowablePointsComponent::Point& point : plot.points) {
            planted += point.isPlanted ? 1 : 0;
        }
        const glm::vec3 centre = plot.owner()->transform->position();
        // Stays at zero when the activation area lacks one of its corners.
        glm::vec2 size{0.0f};
        if (plot.plotBuyerActivationArea.min != nullptr && plot.plotBuyerActivationArea.max != nullptr) {
            const auto [lower, upper] = plot.plotBuyerActivationArea.SortedMinMax();
            size = upper - lower;
        }
        // Member by member: an initializer list would copy every nested value
        // again, and this runs every other frame.
        nlohmann::json& entry = plots.emplace_back(nlohmann::json::object());
        entry["index"] = i;
        entry["owned"] = owned;
        entry["forSale"] = forSale;
        entry["price"] = record.price;
        entry["crop"] = record.cropData != nullptr ? record.cropData->CropName() : std::string();
        // The ground plane is x and z, so height is dropped from the centre.
        entry["center"] = Pair(centre.x, centre.z);
        entry["size"] = Pair(size.x, size.y);
        // The size is cast to int before subtracting, which keeps the sum signed: 12 points with 5
        // planted leave 7 free.
        entry["freePoints"] = static_cast<int>(plot.points.size()) - planted;
        entry["plantedPoints"] = planted;
    }
    snapshot["plots"] = std::move(plots);
}

}  // namespace Ploma
