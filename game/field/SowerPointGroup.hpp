/*
 * Lets systems walk the sowers' SowerPointComponent, which callbacks reach as data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/SowerPointComponent.hpp"

namespace Ploma {

class SowerPointGroup : public Orvane::ComponentGroupOf<SowerPointGroup, SowerPointComponent> {};

}  // namespace Ploma
