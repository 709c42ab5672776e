#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/systems/AGameSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

class CarMovementComponent;
class UpgradeButtonComponent;
class UpgradeReceiverComponent;
class UpgradeUIComponent;

// The upgrade panel: open while the player's vehicle is in the upgrade area
// (unless the player closed it there), every button showing the price of its
// next purchase, or "MAX", and enabled only when that purchase is possible.
// An open panel follows the money: every credit and every charge
// re-evaluates its buttons.
class UpgradeUISystem : public Orvane::AGameSystem {
public:
    static constexpr const char* MAX_KEY = "upgrades.max";

    explicit UpgradeUISystem(UpgradeUIComponent* component);
    ~UpgradeUISystem() override;

    void SetupEvents() override;
    // The bus answers exist from here on: the labels get the saved prices.
    void Initialize() override;

    void Show();
    void Hide();
    void ForceHide();
    void UpdateButtonsByAvailability();
    void EnableUpgradeButton(UpgradeButtonComponent& button) const;
    void DisableUpgradeButton(UpgradeButtonComponent& button) const;
    void PlayNotEnoughMoneyAnimation(UpgradeButtonComponent& button) const;

private:
    void OnUpgradeButtonAdded(UpgradeButtonComponent* button);
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);
    void OnMoneyIncreased(std::int32_t amount);
    void OnDecreaseMoney(std::int32_t amount);
    // With the balance given: a charge is announced before it is made.
    void UpdateButtons(std::int32_t balance);
    void WritePrice(UpgradeButtonComponent& button, const UpgradeReceiverComponent& receiver) const;
    UpgradeReceiverComponent* PlayerReceiver() const;
    void ReportState(nlohmann::json& snapshot) const;

    UpgradeUIComponent* component_;
    Halden::StateProviders::Registration stateProvider_;
    int boo_show = 0;
    int boo_enabled = 0;
    int boo_enoughMoney = 0;
};

}  // namespace Ploma
