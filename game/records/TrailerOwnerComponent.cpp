/*
 * Links a towing vehicle to its trailer's animator and checks that link when the component is
 * loaded. The check wants the trailer entity to carry both a container record and an animator,
 * because ResetRuntimeData later takes the animator from that same scene object.
 */
#include "game/records/TrailerOwnerComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

// Writes trailerAnimator only: it becomes null when no trailer entity is set, and the trailer
// pointer is left as it was.
void TrailerOwnerComponent::ResetRuntimeData() {
    trailerAnimator = trailerEntityComponent != nullptr
                          ? trailerEntityComponent->sceneObject()->GetComponent<Halden::Animator>()
                          : nullptr;
}

void TrailerOwnerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<TrailerOwnerComponent, Orvane::IComponent>("TrailerOwnerComponent")
        // The trailer shows and hides through its animator and holds the crates in its container.
        .Check([](const TrailerOwnerComponent& owner, Halden::LoadContext& ctx) {
            const Orvane::EntityComponent* trailer = owner.trailerEntityComponent;
            // With no trailer entity there is nothing to look into, so the check ends before the
            // lookups below use the pointer.
            if (trailer == nullptr) {
                return;
            }
            const bool container = trailer->FindRecord<TrailerContainerComponent>() != nullptr;
            const bool animator = trailer->sceneObject()->GetComponent<Halden::Animator>() != nullptr;
            if (!container || !animator) {
                Halden::PathScope scope(ctx, "trailerEntityComponent");
                // One missing part is named per failure. If both are missing, container is false
                // and the message speaks of the TrailerContainerComponent record.
                ctx.Fail("TrailerOwnerComponent: \"trailerEntityComponent\" names \"" +
                         trailer->sceneObject()->name() + "\", which has no " +
                         (container ? "Animator" : "TrailerContainerComponent record"));
            }
        })
        .Required("trailerEntityComponent", &TrailerOwnerComponent::trailerEntityComponent);
}

}  // namespace Ploma
