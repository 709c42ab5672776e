/*
 * Lets the entity manager's Foreach visit the crops' motion components through data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropMotionComponent.hpp"

namespace Ploma {

class CropMotionGroup : public Orvane::ComponentGroupOf<CropMotionGroup, CropMotionComponent> {};

}  // namespace Ploma
