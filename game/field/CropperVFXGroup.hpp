/*
 * A one-component group, for walking the entities that have a CropperVFXComponent.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/CropperVFXComponent.hpp"

namespace Ploma {

class CropperVFXGroup : public Orvane::ComponentGroupOf<CropperVFXGroup, CropperVFXComponent> {};

}  // namespace Ploma
