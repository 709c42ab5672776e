/*
 * Registers the debug canvas's two authored fields; it has no runtime data, so its reset is empty
 * and both fields keep their values.
 */
#include "game/guidance/DebugCanvasComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/Button.hpp"

namespace Ploma {

void DebugCanvasComponent::ResetRuntimeData() {}

void DebugCanvasComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<DebugCanvasComponent, Orvane::IComponent>("DebugCanvasComponent")
        .Field("button", &DebugCanvasComponent::button)
        .Field("target", &DebugCanvasComponent::target);
}

}  // namespace Ploma
