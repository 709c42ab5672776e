/*
 * Re-arms the timed entries and registers their authored fields.
 */
#include "game/guidance/HaldenEventComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void HaldenEventComponent::ResetRuntimeData() {
    for (EventProperties& entry : events) {
        entry.currentDelayTime = 0.0f;
        // Without this an entry that has fired would stay silent after a respawn.
        entry.isInvoked = false;
    }
}

void HaldenEventComponent::RegisterType() {
    Halden::TypeRegistry& registry = Halden::TypeRegistry::Instance();
    // The entry type is registered ahead of the component whose list holds it; its two runtime
    // fields are left out.
    registry.Register<EventProperties>("HaldenEventComponent.EventProperties")
        .Field("name", &EventProperties::name)
        .Field("isAutoInvoke", &EventProperties::isAutoInvoke)
        .Field("delay", &EventProperties::delay)
        .Field("action", &EventProperties::action);
    registry.Register<HaldenEventComponent, Orvane::IComponent>("HaldenEventComponent")
        .Field("events", &HaldenEventComponent::events);
}

}  // namespace Ploma
