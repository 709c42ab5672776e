#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace Halden

namespace Ploma {

class Upgrade;

// One button of the upgrade panel: the upgrade it sells, its caption and
// its price label.
class UpgradeButtonComponent : public Orvane::IComponent {
public:
    // Properties
    Upgrade* upgradeData = nullptr;

    // External Components
    Halden::Text* title = nullptr;
    Halden::Button* button = nullptr;
    Halden::Text* priceText = nullptr;
    Halden::Animator* animator = nullptr;
    Halden::CanvasGroup* canvasGroup = nullptr;

    // The caption, and the first purchase's price until the panel knows
    // the vehicle and writes the current one.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
