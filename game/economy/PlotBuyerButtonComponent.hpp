#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace Halden

namespace Ploma {

// The plot panel's buy button, with the price of the plot for sale.
// Nothing to reset.
class PlotBuyerButtonComponent : public Orvane::IComponent {
public:
    // External Components
    Halden::Text* title = nullptr;
    Halden::Button* button = nullptr;
    Halden::Text* priceText = nullptr;
    Halden::Animator* animator = nullptr;
    Halden::CanvasGroup* canvasGroup = nullptr;
    // Optional: the caption shown instead of the label and price once every
    // plot is owned.
    Halden::Text* soldOutText = nullptr;

    static void RegisterType();
};

}  // namespace Ploma
