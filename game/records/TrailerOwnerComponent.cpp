#include "game/records/TrailerOwnerComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void TrailerOwnerComponent::ResetRuntimeData() {
    trailerAnimator = trailerEntityComponent != nullptr
                          ? trailerEntityComponent->sceneObject()->GetComponent<Halden::Animator>()
                          : nullptr;
}

void TrailerOwnerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<TrailerOwnerComponent, Orvane::IComponent>("TrailerOwnerComponent")
        .Required("trailerEntityComponent", &TrailerOwnerComponent::trailerEntityComponent);
}

}  // namespace Ploma
