#pragma once
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/RectArea.hpp"

namespace Halden {
class Animator;
class Button;
class CanvasGroup;
class Text;
class WorldLabel;
}  // namespace Halden

namespace Ploma {

class PlotBuyerButtonComponent;

// The plot panel: open while the player's vehicle is in the buying area of
// the plot for sale, with one buy button.
class PlotBuyerComponent : public Orvane::IComponent {
public:
    // External Components
    Orvane::EntityComponent* buttonEC = nullptr;
    Halden::Animator* animator = nullptr;
    Halden::CanvasGroup* canvasGroup = nullptr;
    Halden::Button* closeButton = nullptr;
    // Optional: the sign in the world over the plot for sale, with its price.
    Halden::WorldLabel* priceSign = nullptr;
    Halden::Text* priceSignText = nullptr;

    // Properties: authored, then the buying area of the plot for sale.
    GeneralClasses::RectArea activationArea;

    // Runtime Data
    PlotBuyerButtonComponent* button = nullptr;
    bool isShowing = false;
    bool isForcedClose = false;  // closed by the player inside the area
    float peekTime = 0.0f;
    bool isPeeking = false;
    // The plots for sale at scene start, in plot order; the front one is for
    // sale now, bought ones move to the end. They point into the field's
    // list, which never grows.
    std::vector<BuyablePlot*> plots;
    BuyablePlot* plotToPeek = nullptr;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
