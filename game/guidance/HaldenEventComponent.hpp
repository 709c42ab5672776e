#pragma once
#include <string>
#include <vector>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/EventList.hpp"

namespace Ploma {

// Authored callback lists that fire once, each after its own delay from the
// entity's spawn, so a designer can time scene behaviour without code.
class HaldenEventComponent : public Orvane::IComponent {
public:
    struct EventProperties {
        std::string name;  // for the designer only
        bool isAutoInvoke = true;
        float delay = 0.0f;  // seconds after spawn
        Halden::EventList action;

        // Runtime Data
        float currentDelayTime = 0.0f;
        bool isInvoked = false;
    };

    // Properties
    std::vector<EventProperties> events;

    // Re-arms every entry, so a pooled entity fires its entries again.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
