#include "game/field/FieldTypes.hpp"

#include "game/field/CropData.hpp"
#include "game/field/PositionsArranger.hpp"
#include "game/field/RectArea.hpp"
#include "game/field/SowablePointsComponent.hpp"

namespace Ploma {

void RegisterFieldTypes() {
    GeneralClasses::RectArea::RegisterType();
    CropData::RegisterType();
    PositionsArranger::RegisterType();
    SowablePointsComponent::RegisterType();
}

}  // namespace Ploma
