/*
 * Registers the sowing vehicle's animation component; the animator is required because the
 * animation system uses it without a null check.
 */
#include "game/field/SowerAnimationComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void SowerAnimationComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SowerAnimationComponent, Orvane::IComponent>("SowerAnimationComponent")
        .Required("animator", &SowerAnimationComponent::animator);
}

}  // namespace Ploma
