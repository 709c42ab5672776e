#pragma once
#include <vector>

#include "framework/ecs/IComponent.hpp"
#include "game/records/RectArea.hpp"

namespace Halden {
class Animator;
class Button;
class CanvasGroup;
}  // namespace Halden

namespace Ploma {

class UpgradeButtonComponent;

// The upgrade panel, open while the player's vehicle stands in the upgrade
// area, with one button per upgrade.
class UpgradeUIComponent : public Orvane::IComponent {
public:
    // External Components
    Halden::Animator* animator = nullptr;
    Halden::Button* closeButton = nullptr;
    Halden::CanvasGroup* canvasGroup = nullptr;
    GeneralClasses::RectArea activationArea;

    // Runtime Data
    bool isShowing = false;
    bool isForcedClose = false;                           // closed by the player inside the area
    std::vector<UpgradeButtonComponent*> upgradeButtons;  // in spawn order, no duplicates

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
