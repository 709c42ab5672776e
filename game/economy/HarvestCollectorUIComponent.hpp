#pragma once
#include <glm/vec4.hpp>

#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
class Text;
}  // namespace Halden

namespace Ploma {

// The label over a harvesting vehicle: its load against its capacity.
class HarvestCollectorUIComponent : public Orvane::IComponent {
public:
    // External Components
    Halden::Animator* animator = nullptr;
    Halden::Text* text = nullptr;
    glm::vec4 initialTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // while there is room
    glm::vec4 fullTextColor{1.0f, 0.0f, 0.0f, 1.0f};                    // once the load is full

    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Ploma
