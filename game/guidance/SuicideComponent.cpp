/*
 * Restarts the lifetime count for a new spawn and registers delay alone, as time is runtime state.
 */
#include "game/guidance/SuicideComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void SuicideComponent::ResetRuntimeData() {
    time = 0.0f;
}

void SuicideComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SuicideComponent, Orvane::IComponent>("SuicideComponent")
        .Field("delay", &SuicideComponent::delay);
}

}  // namespace Ploma
