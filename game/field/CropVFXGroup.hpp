/*
 * Lets the entity manager's Foreach visit the crops' effect components through data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropVFXComponent.hpp"

namespace Ploma {

class CropVFXGroup : public Orvane::ComponentGroupOf<CropVFXGroup, CropVFXComponent> {};

}  // namespace Ploma
