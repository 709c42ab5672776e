/*
 * Declares the entity group that CropGrowSystem walks to advance growth.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropGrowComponent.hpp"

namespace Ploma {

class CropGrowGroup : public Orvane::ComponentGroupOf<CropGrowGroup, CropGrowComponent> {};

}  // namespace Ploma
