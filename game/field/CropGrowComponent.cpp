/*
 * Resets a crop's growth clock and registers it without fields, as its values are all runtime
 * data.
 */
#include "game/field/CropGrowComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CropGrowComponent::ResetRuntimeData() {
    growDuration = 0.0f;
    currentLifetime = 0.0f;
    isFullyGrown = false;
}

void CropGrowComponent::RegisterType() {
    Halden::TypeRegistry::Instance().Register<CropGrowComponent, Orvane::IComponent>("CropGrowComponent");
}

}  // namespace Ploma
