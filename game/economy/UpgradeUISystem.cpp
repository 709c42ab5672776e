/*
 * Opens and closes the upgrade panel as the vehicle moves, and keeps its buttons in step with
 * money and purchase counts. Movement events lead to Show or Hide; money events and refresh
 * requests lead to UpdateButtons, which puts each button in one of three states. The open flag,
 * the forced-close flag and the button list live in the component, not in this system. SetupEvents
 * has to run before Initialize, which writes prices for the buttons gathered by then and starts
 * reporting the panel's state.
 */
#include "game/economy/UpgradeUISystem.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/economy/SpendingPanel.hpp"
#include "game/economy/Upgrade.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"
#include "game/economy/UpgradeSystem.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {
UpgradeUISystem::UpgradeUISystem(UpgradeUIComponent* component) : component_(component) {
    Halden::Check(component_ != nullptr, "UpgradeUISystem: the UI entity has no UpgradeUIComponent");
}

UpgradeUISystem::~UpgradeUISystem() {
    // The provider's lambda captures this, so it must not be called once the system is gone.
    stateProvider_.Reset();
}

void UpgradeUISystem::SetupEvents() {
    boo_show = Halden::Animator::StringToHash("boo_show");
    boo_enabled = Halden::Animator::StringToHash("boo_enabled");
    boo_enoughMoney = Halden::Animator::StringToHash("boo_enoughMoney");
    gameEvent->OnUpgradeButtonAdded.Subscribe<&UpgradeUISystem::OnUpgradeButtonAdded>(this);
    gameEvent->OnCarMoved.Subscribe<&UpgradeUISystem::OnCarMoved>(this);
    gameEvent->OnUpdateUpgradeUI.Subscribe<&UpgradeUISystem::UpdateButtonsByAvailability>(this);
    gameEvent->OnMoneyIncreased.Subscribe<&UpgradeUISystem::OnMoneyIncreased>(this);
    gameEvent->OnDecreaseMoney.Subscribe<&UpgradeUISystem::OnDecreaseMoney>(this);
    component_->ResetRuntimeData();
    // Goes through ForceHide, not Hide: otherwise the next move inside the area would open the
    // panel again.
    component_->closeButton->onClick.AddListener([this] { ForceHide(); });
    // Hide only acts on an open panel; the authored panel starts closed for input too.
    component_->isShowing = true;
    Hide();
}

void UpgradeUISystem::Initialize() {
    // Without a receiver the labels keep the text they already have.
    if (const UpgradeReceiverComponent* receiver = PlayerReceiver()) {
        for (UpgradeButtonComponent* button : component_->upgradeButtons) {
            WritePrice(*button, *receiver);
        }
    }
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

void UpgradeUISystem::OnUpgradeButtonAdded(UpgradeButtonComponent* button) {
    std::vector<UpgradeButtonComponent*>& buttons = component_->upgradeButtons;
    // Keeps a button that is already in the component's list from being added, and then updated,
    // twice.
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
        buttons.push_back(button);
    }
}

void UpgradeUISystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    (void)car;
    if (component_->activationArea.IsIntersect(position, 0.0f)) {
        Show();
    } else {
        // Leaving the area is what lifts the player's own closing, so the panel opens again on the
        // next entry.
        component_->isForcedClose = false;
        Hide();
    }
}

void UpgradeUISystem::Show() {
    UpgradeUIComponent& panel = *component_;
    if (panel.isForcedClose) {
        return;
    }
    // Refreshes only on the change from closed to open. Further moves inside the area cost no
    // button update; an open panel follows the money events instead.
    if (SetPanelShown(panel.isShowing, *panel.animator, boo_show, *panel.canvasGroup, true)) {
        UpdateButtonsByAvailability();
    }
}

void UpgradeUISystem::Hide() {
    UpgradeUIComponent& panel = *component_;
    SetPanelShown(panel.isShowing, *panel.animator, boo_show, *panel.canvasGroup, false);
}

void UpgradeUISystem::ForceHide() {
    // Blocks Show until a move outside the area clears it.
    component_->isForcedClose = true;
    Hide();
}

void UpgradeUISystem::OnMoneyIncreased(std::int32_t amount) {
    (void)amount;
    // A closed panel can skip this, because Show brings the buttons up to date when it opens.
    if (component_->isShowing) {
        UpdateButtons(gameEvent->GetCurrentMoney());
    }
}

void UpgradeUISystem::OnDecreaseMoney(std::int32_t amount) {
    // The money counter comes later in the roster, so the charge is not
    // made yet: judge the buttons by what will be left.
    if (component_->isShowing) {
        // With 500 in hand and a charge of 300, the buttons are judged at 200. During a purchase
        // the count is still the old one as well; the refresh after the press judges again with
        // the new count and price.
        UpdateButtons(gameEvent->GetCurrentMoney() - amount);
    }
}

void UpgradeUISystem::UpdateButtonsByAvailability() {
    UpdateButtons(gameEvent->GetCurrentMoney());
}

void UpgradeUISystem::UpdateButtons(std::int32_t balance) {
    UpgradeSystem* system = gameEvent->GetUpgradeSystem();
    UpgradeReceiverComponent* receiver = PlayerReceiver();
    if (system == nullptr || receiver == nullptr) {
        return;
    }
    for (UpgradeButtonComponent* button : component_->upgradeButtons) {
        const Upgrade& upgrade = *button->upgradeData;
        const std::int32_t index = upgrade.GetUpgradeIndex(*receiver);
        WritePrice(*button, *receiver);
        // The limit comes before the money, so an upgrade at its limit is disabled however much
        // the player has.
        if (upgrade.IsMaxUpgrade(*receiver, *system, index)) {
            DisableUpgradeButton(*button);
        } else if (upgrade.CanBuy(*receiver, *system, balance, index)) {
            EnableUpgradeButton(*button);
        } else {
            PlayNotEnoughMoneyAnimation(*button);
        }
    }
}

void UpgradeUISystem::WritePrice(UpgradeButtonComponent& button,
                                 const UpgradeReceiverComponent& receiver) const {
    const Upgrade& upgrade = *button.upgradeData;
    const std::int32_t index = upgrade.GetUpgradeIndex(receiver);
    UpgradeSystem* system = gameEvent->GetUpgradeSystem();
    // Without an upgrade system the limit cannot be tested, so the label falls back to the price.
    const bool atMax = system != nullptr && upgrade.IsMaxUpgrade(receiver, *system, index);
    if (atMax) {
        button.priceText->SetKey(MAX_KEY);
    } else {
        button.priceText->SetKey("format.price", {std::to_string(upgrade.GetPriceIncremented(index))});
    }
}

void UpgradeUISystem::EnableUpgradeButton(UpgradeButtonComponent& button) const {
    // Two bools give three looks: enabled with enough money, enabled without enough, and disabled.
    button.animator->SetBool(boo_enabled, true);
    button.animator->SetBool(boo_enoughMoney, true);
    SetTakesTouches(*button.canvasGroup, true);
}

void UpgradeUISystem::DisableUpgradeButton(UpgradeButtonComponent& button) const {
    // boo_enoughMoney keeps its last value here; the other two states both set it.
    button.animator->SetBool(boo_enabled, false);
    SetTakesTouches(*button.canvasGroup, false);
}

void UpgradeUISystem::PlayNotEnoughMoneyAnimation(UpgradeButtonComponent& button) const {
    button.animator->SetBool(boo_enabled, true);
    button.animator->SetBool(boo_enoughMoney, false);
    // Takes no touches, just like a disabled button; only the animator tells the two apart.
    SetTakesTouches(*button.canvasGroup, false);
}

UpgradeReceiverComponent* UpgradeUISystem::PlayerReceiver() const {
    // Asked first because this also runs from Initialize and the state report, where no tractor
    // may have answered yet.
    if (!gameEvent->GetPlayerTractor.IsAnswered()) {
        return nullptr;
    }
    Orvane::Entity* tractor = gameEvent->GetPlayerTractor();
    return tractor != nullptr ? tractor->GetComponent<UpgradeReceiverComponent>() : nullptr;
}

void UpgradeUISystem::ReportState(nlohmann::json& snapshot) const {
    // Written ahead of the early return, so the panel's state is reported even without a vehicle.
    snapshot["panels"]["upgrade"] = component_->isShowing;
    UpgradeSystem* system = gameEvent->GetUpgradeSystem();
    const UpgradeReceiverComponent* receiver = PlayerReceiver();
    nlohmann::json& upgrades = snapshot["upgrades"];
    // Starts from an empty object, so the early return leaves {} and no entries from an earlier
    // report remain.
    upgrades = nlohmann::json::object();
    if (system == nullptr || receiver == nullptr) {
        return;
    }
    // Counts as no money when nobody answers, so the report can still list counts and prices.
    const std::int32_t money = gameEvent->GetCurrentMoney.IsAnswered() ? gameEvent->GetCurrentMoney() : 0;
    for (const UpgradeButtonComponent* button : component_->upgradeButtons) {
        const Upgrade& upgrade = *button->upgradeData;
        const std::int32_t index = upgrade.GetUpgradeIndex(*receiver);
        const bool atLimit = upgrade.IsMaxUpgrade(*receiver, *system, index);
        // Member by member (taken every other frame: an initializer list copies every value again).
        nlohmann::json& entry = upgrades[upgrade.UpgradeName()];
        // Entries are keyed by upgrade name: of two buttons with the same name, the later one is
        // what remains.
        entry = nlohmann::json::object();
        entry["bought"] = index;
        entry["price"] = upgrade.GetPriceIncremented(index);
        entry["atLimit"] = atLimit;
        // The limit has to be joined in here, since the base CanBuy looks only at money and price.
        entry["canBuy"] = !atLimit && upgrade.CanBuy(*receiver, *system, money, index);
        // The label as shown, next to the computed price, so a label that was not refreshed can be
        // spotted.
        entry["priceText"] = button->priceText->text();
    }
}

}  // namespace Ploma
