/*
 * Sets the effect state back to idle and registers the pivot. The reset only drops the effect
 * pointer; ending a running effect is left to StopShreddedWheatConstant.
 */
#include "game/field/CropperVFXComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CropperVFXComponent::ResetRuntimeData() {
    currentShreddedWheatConstant = nullptr;
    isActive = false;
    hadNearCropThisStep = false;
}

void CropperVFXComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropperVFXComponent, Orvane::IComponent>("CropperVFXComponent")
        .Required("shreddedVFXPivot", &CropperVFXComponent::shreddedVFXPivot);
}

}  // namespace Ploma
