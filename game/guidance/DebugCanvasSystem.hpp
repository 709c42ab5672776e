#pragma once
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class DebugCanvasComponent;

// Holds the scene's debug canvas; it has no behaviour of its own. The
// component may be missing from a scene that has no debug canvas.
class DebugCanvasSystem : public Orvane::AGameSystem {
public:
    explicit DebugCanvasSystem(DebugCanvasComponent* component) : component_(component) {}

    void SetupEvents() override {}

    DebugCanvasComponent* component() const { return component_; }

private:
    DebugCanvasComponent* component_;
};

}  // namespace Ploma
