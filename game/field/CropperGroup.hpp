/*
 * Defines the entity group whose single component is the cropper.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/CropperComponent.hpp"

namespace Ploma {

class CropperGroup : public Orvane::ComponentGroupOf<CropperGroup, CropperComponent> {};

}  // namespace Ploma
