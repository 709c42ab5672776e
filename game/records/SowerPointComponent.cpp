/*
 * Registers the drill's authored parts and sets its starting state. The reset changes only the
 * stored width; it does not touch widthParent's scale.
 */
#include "game/records/SowerPointComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void SowerPointComponent::ResetRuntimeData() {
    currentCropData = nullptr;
    isSowing = true;
    currentWidth = 1.0f;
}

void SowerPointComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SowerPointComponent, Orvane::IComponent>("SowerPointComponent")
        .Field("rectArea", &SowerPointComponent::rectArea)
        .Required("widthParent", &SowerPointComponent::widthParent);
}

}  // namespace Ploma
