/*
 * Runs the registration of each listed field type in one call. A new authored field type needs a
 * line here unless it is registered elsewhere, as CropperComponent and CropperVFXComponent have to
 * be, since this list does not cover them.
 */
#include "game/field/FieldTypes.hpp"

#include "game/field/BuyablePlot.hpp"
#include "game/field/CropData.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/PositionsArranger.hpp"
#include "game/field/PositionsArranger_SowablePointsGroups.hpp"
#include "game/field/RectArea.hpp"
#include "game/field/SowablePointsComponent.hpp"
#include "game/field/SowablePointsGeneratorComponent.hpp"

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
