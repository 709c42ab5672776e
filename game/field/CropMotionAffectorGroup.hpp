/*
 * Lets the entity manager's Foreach visit crop-motion affectors, each handed over as the group's
 * data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropMotionAffectorComponent.hpp"

namespace Ploma {

class CropMotionAffectorGroup
    : public Orvane::ComponentGroupOf<CropMotionAffectorGroup, CropMotionAffectorComponent> {};

}  // namespace Ploma
