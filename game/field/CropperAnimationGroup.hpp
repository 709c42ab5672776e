/*
 * Lets the entity manager's Foreach visit the croppers' animation components through data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropperAnimationComponent.hpp"

namespace Ploma {

class CropperAnimationGroup
    : public Orvane::ComponentGroupOf<CropperAnimationGroup, CropperAnimationComponent> {};

}  // namespace Ploma
