/*
 * Groups entities that carry a SowerAnimationComponent, in the framework's usual form.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/SowerAnimationComponent.hpp"

namespace Ploma {

class SowerAnimationGroup : public Orvane::ComponentGroupOf<SowerAnimationGroup, SowerAnimationComponent> {};

}  // namespace Ploma
