#pragma once
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Button;
}  // namespace Halden

namespace Ploma {

// A slot for a debugging aid: a button and a target object. Nothing in the
// game acts on it.
class DebugCanvasComponent : public Orvane::IComponent {
public:
    // Properties
    Halden::Button* button = nullptr;
    Halden::Transform* target = nullptr;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
