#pragma once
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Animator;
}  // namespace Halden

namespace Ploma {

// The look of a vehicle that is driven or parked.
class CarAppearanceComponent : public Orvane::IComponent {
public:
    // Properties
    Halden::SceneObject* lightsParent = nullptr;
    // Reacts to "int_mode" (0 parked, 1 driven) and "tri_show".
    Halden::Animator* tractorAnimator = nullptr;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
