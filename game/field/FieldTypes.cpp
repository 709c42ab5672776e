/*
 * Puts seven authored field types into the type registry, among them the crop kind, both plot
 * arrangers and the sowable points with their generator, by calling each type's own RegisterType.
 * It keeps no state between calls.
 */
#include "game/field/FieldTypes.hpp"

#include "game/field/PlotBorderComponent.hpp"
#include "game/field/PositionsArranger_SowablePointsGroups.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/CropData.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/RectArea.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"

namespace Ploma {

void RegisterFieldTypes() {
    GeneralClasses::RectArea::RegisterType();
    CropData::RegisterType();
    PositionsArranger::RegisterType();
    PositionsArranger_SowablePointsGroups::RegisterType();
    PlotBorderComponent::RegisterType();
    SowablePointsComponent::RegisterType();
    SowablePointsGeneratorComponent::RegisterType();
}

}  // namespace Ploma
