/*
 * Collects the upgrade buttons as their entities spawn and wires each one to sell its upgrade.
 * Initialize then walks the collected buttons and repairs the saved counts, so the buttons have to
 * be spawned before it runs. A press goes through Purchase, which tests money and limit, announces
 * the charge and applies the upgrade. A second listener on the same button asks for the panel
 * refresh, whether or not anything was bought.
 */
#include "game/economy/UpgradeButtonSystem.hpp"

#include <string>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/economy/Upgrade.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void UpgradeButtonSystem::SetupEvents() {
    tri_beat = Halden::Animator::StringToHash("tri_beat");
    gameEvent->onSpawnedEntity.Subscribe<&UpgradeButtonSystem::OnSpawnedEntity>(this);
}

void UpgradeButtonSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    UpgradeButtonComponent* button = entity->GetComponent<UpgradeButtonComponent>();
    if (button == nullptr) {
        return;
    }
    button->ResetRuntimeData();
    // The list and the click listeners keep the plain pointer, so the component has to outlive
    // their use.
    buttons_.push_back(button);
    gameEvent->OnUpgradeButtonAdded(button);
    // Added ahead of the refresh listener, which is meant to see the count and money a purchase
    // leaves behind.
    button->button->onClick.AddListener([this, button] { Purchase(*button); });
    button->button->onClick.AddListener([this] { gameEvent->OnUpdateUpgradeUI(); });
}

void UpgradeButtonSystem::Initialize() {
    UpgradeSystem* system =
        gameEvent->GetUpgradeSystem.IsAnswered() ? gameEvent->GetUpgradeSystem() : nullptr;
    Orvane::Entity* tractor =
        gameEvent->GetPlayerTractor.IsAnswered() ? gameEvent->GetPlayerTractor() : nullptr;
    UpgradeReceiverComponent* receiver =
        tractor != nullptr ? tractor->GetComponent<UpgradeReceiverComponent>() : nullptr;
    // Both stats are needed whatever the buttons sell, because BringInLine compares both save
    // records.
    if (system == nullptr || receiver == nullptr || receiver->harvestStat == nullptr ||
        receiver->movementStat == nullptr) {
        return;
    }
    std::string changes;
    for (const UpgradeButtonComponent* button : buttons_) {
        if (button->upgradeData == nullptr) {
            continue;
        }
        if (const std::string change = button->upgradeData->BringInLine(*receiver, *system);
            !change.empty()) {
            changes += (changes.empty() ? "" : ", ") + change;
        }
    }
    if (!changes.empty()) {
        Halden::Log::Warning("The saved upgrades were not in line with what can be bought; playing with (" +
                             changes + ")");
        // BringInLine announces nothing itself, so one event after the loop covers all the
        // corrections.
        gameEvent->OnUpgradeReceiverUpdated(receiver);
    }
}

bool UpgradeButtonSystem::Purchase(UpgradeButtonComponent& button) {
    UpgradeSystem* system = gameEvent->GetUpgradeSystem();
    Orvane::Entity* tractor = gameEvent->GetPlayerTractor();
    UpgradeReceiverComponent* receiver =
        tractor != nullptr ? tractor->GetComponent<UpgradeReceiverComponent>() : nullptr;
    if (system == nullptr || receiver == nullptr) {
        return false;  // nothing to upgrade
    }
    const Upgrade& upgrade = *button.upgradeData;
    // Read before Apply raises the count: the charge uses this index and the new label index + 1.
    // With the default prices and two bought, the press costs 300 and the label turns to 400.
    const std::int32_t index = upgrade.GetUpgradeIndex(*receiver);
    if (!upgrade.CanBuy(*receiver, *system, gameEvent->GetCurrentMoney(), index) ||
        upgrade.IsMaxUpgrade(*receiver, *system, index)) {
        return false;
    }
    // Announced before Apply, so subscribers to the charge still see the old count.
    gameEvent->OnDecreaseMoney(upgrade.GetPriceIncremented(index));
    upgrade.Apply(*receiver, *system);
    // Written without a limit test; the panel refresh replaces it with the MAX key once the limit
    // is reached.
    button.priceText->SetKey("format.price", {std::to_string(upgrade.GetPriceIncremented(index + 1))});
    if (button.animator->HasParameter(tri_beat)) {
        button.animator->SetTrigger(tri_beat);
    }
    gameEvent->onVibrate(Orvane::HapticsType::Medium);
    return true;
}

}  // namespace Ploma
