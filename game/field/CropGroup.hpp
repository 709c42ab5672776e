/*
 * Ties CropComponent to a component group whose data1 is the crop.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/CropComponent.hpp"

namespace Ploma {

class CropGroup : public Orvane::ComponentGroupOf<CropGroup, CropComponent> {};

}  // namespace Ploma
