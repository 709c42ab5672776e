/*
 * Registers the cropper's animator reference with the type registry.
 */
#include "game/field/CropperAnimationComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

// The animator is required because CropperAnimationSystem uses it without a null test.
void CropperAnimationComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropperAnimationComponent, Orvane::IComponent>("CropperAnimationComponent")
        .Required("animator", &CropperAnimationComponent::animator);
}

}  // namespace Ploma
