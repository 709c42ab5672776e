#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

class BuyablePlot;
class CarMovementComponent;
class PlotBuyerButtonComponent;
class PlotBuyerComponent;
class SowablePointsGeneratorComponent;

// Sells the field's plots one at a time, in plot order. The panel opens
// while the player's vehicle is in the buying area of the plot for sale; its
// button shows that plot's price and is enabled only when the money covers
// it. A purchase charges the price, lets the plot's border fly and its soil
// rise, moves the buying area on and, a moment later, swings the camera over
// to the next plot for sale.
//
// The button is judged by the stored price, never by its label, and a press
// buys nothing unless the front plot is still for sale and affordable. An
// open panel follows the money: every credit and every charge re-evaluates
// its button.
class PlotBuyerSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    static constexpr float PEEK_DELAY = 2.5f;
    static constexpr float PEEK_DURATION = 2.0f;
    static constexpr float PEEK_TRANSITION_DURATION = 1.0f;
    // The caption of the button once every plot is owned. The panel then
    // shows its sold-out look ("boo_soldOut" on its animator, when it has
    // one): no price, no buy label, a button that cannot be pressed.
    static constexpr const char* SOLD_OUT_KEY = "plot.allOwned";

    PlotBuyerSystem(PlotBuyerComponent* component, SowablePointsGeneratorComponent* generator);
    ~PlotBuyerSystem() override;

    void SetupEvents() override;
    void Initialize() override;
    void OnUpdate(float deltaTime) override;

    bool HasBuyablePlot() const;
    // False when nothing was bought.
    bool BuyCurrentPlot();
    void ForceHide();
    void Show();
    void Hide();
    void UpdateUI(PlotBuyerComponent& component) const;
    // The price sign over the plot for sale, hidden while the panel is out.
    void ShowSign(PlotBuyerComponent& component) const;
    void UpdateButtonsByAvailability();
    void EnableButton(PlotBuyerButtonComponent& button) const;
    void DisableButton(PlotBuyerButtonComponent& button) const;
    void PlayNotEnoughMoneyAnimation(PlotBuyerButtonComponent& button) const;

private:
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);
    void OnMoneyIncreased(std::int32_t amount);
    void OnDecreaseMoney(std::int32_t amount);
    void UpdateButtons(std::int32_t balance);
    // The plot for sale now, or nothing.
    BuyablePlot* PlotForSale() const;
    void ReportState(nlohmann::json& snapshot) const;

    PlotBuyerComponent* component_;
    SowablePointsGeneratorComponent* generator_;
    Halden::StateProviders::Registration stateProvider_;
    bool playerInside_ = false;
    int boo_show = 0;
    int boo_enabled = 0;
    int boo_enoughMoney = 0;
    int tri_beat = 0;
    int boo_soldOut = 0;
};

}  // namespace Ploma
