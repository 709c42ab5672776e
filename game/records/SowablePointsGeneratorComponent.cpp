/*
 * Registers the field's authored data and refuses plot lists that could not give every plot a crop
 * kind. currentBuyablePlots is not registered, as generation fills it.
 */
#include "game/records/SowablePointsGeneratorComponent.hpp"

#include <string>

#include "game/records/GameData.hpp"
#include "game/records/PlotPrice.hpp"
#include "game/records/PositionsArranger.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void SowablePointsGeneratorComponent::RegisterType() {
    // The element type of buyablePlots goes in before the component that holds the list.
    BuyablePlot::RegisterType();
    Halden::TypeRegistry::Instance()
        .Register<SowablePointsGeneratorComponent, Orvane::IComponent>("SowablePointsGeneratorComponent")
        .Required("gameData", &SowablePointsGeneratorComponent::gameData)
        .Required("groupsParent", &SowablePointsGeneratorComponent::groupsParent)
        .Required("plotPrice", &SowablePointsGeneratorComponent::plotPrice)
        .Field("buyablePlots", &SowablePointsGeneratorComponent::buyablePlots)
        .Validate([](const SowablePointsGeneratorComponent& generator) -> std::string {
            // With no entries, picking one by plot number modulo the list's length would divide by
            // zero.
            if (generator.buyablePlots.empty()) {
                return "buyablePlots must name at least one plot template (plot n uses entry n modulo the "
                       "list)";
            }
            // Only the first entry without a crop is reported, by its zero-based index: the second
            // entry shows as buyablePlots/1.
            for (std::size_t i = 0; i < generator.buyablePlots.size(); ++i) {
                if (generator.buyablePlots[i].cropData == nullptr) {
                    return "buyablePlots/" + std::to_string(i) + " names no cropData";
                }
            }
            return {};
        });
}

}  // namespace Ploma
