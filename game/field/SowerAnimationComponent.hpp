#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
}  // namespace Halden

namespace Ploma {

// The sowing vehicle's animator, driven by "boo_isSowing".
class SowerAnimationComponent : public Orvane::IComponent {
public:
    // Properties
    Halden::Animator* animator = nullptr;

    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Ploma
