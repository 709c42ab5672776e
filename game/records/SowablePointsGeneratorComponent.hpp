#pragma once
#include <vector>

#include "framework/ecs/IComponent.hpp"
#include "game/records/BuyablePlot.hpp"

namespace Ploma {

class GameData;
class PlotPrice;
class PositionsArranger;

// The field: which arranger makes the plots, what they cost and which crop
// kinds they grow. Generation fills currentBuyablePlots, one record per plot
// in plot order; plot buying and the borders hold pointers into it, so it is
// sized once and never grows afterwards.
class SowablePointsGeneratorComponent : public Orvane::IComponent {
public:
    using BuyablePlot = Ploma::BuyablePlot;

    // Properties
    GameData* gameData = nullptr;
    PositionsArranger* groupsParent = nullptr;  // its template is the plot
    PlotPrice* plotPrice = nullptr;
    // Plot n grows the kind of entry n modulo the list's length; never empty.
    std::vector<BuyablePlot> buyablePlots;

    // Runtime Data
    std::vector<BuyablePlot> currentBuyablePlots;

    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Ploma
