/*
 * Silences the fully grown effect on reset and registers the two effect references.
 */
#include "game/field/CropVFXComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CropVFXComponent::ResetRuntimeData() {
    // The effect is registered as a plain field, not a required one, so a crop may come without
    // it.
    if (fullyGrownVFX != nullptr) {
        fullyGrownVFX->Stop();
    }
}

void CropVFXComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropVFXComponent, Orvane::IComponent>("CropVFXComponent")
        .Field("sowedVFXBlueprint", &CropVFXComponent::sowedVFXBlueprint)
        .Field("fullyGrownVFX", &CropVFXComponent::fullyGrownVFX);
}

}  // namespace Ploma
