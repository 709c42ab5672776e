/*
 * Tints a trailer crate by its crop kind, resets its count and registers the type by name.
 * RegisterType marks the crop data, animator, next position and renderer as required;
 * currentFillCount is not registered, so its start value comes from the code.
 */
#include "game/records/TrailerCrateComponent.hpp"

#include "game/records/CropData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

// Without a renderer or crop data the tint is skipped, but the count still goes back to 1.
void TrailerCrateComponent::ResetRuntimeData() {
    if (mr != nullptr && cropData != nullptr) {
        // The renderer's own copy, so crates of different kinds keep their tints.
        mr->SetColor("_Color", cropData->CrateColor());
    }
    currentFillCount = 1;
}

void TrailerCrateComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<TrailerCrateComponent, Orvane::IComponent>("TrailerCrateComponent")
        .Required("cropData", &TrailerCrateComponent::cropData)
        .Required("animator", &TrailerCrateComponent::animator)
        .Required("nextPos", &TrailerCrateComponent::nextPos)
        .Required("mr", &TrailerCrateComponent::mr);
}

}  // namespace Ploma
