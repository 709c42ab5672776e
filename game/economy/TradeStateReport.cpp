/*
 * Writes the load and the money into a JSON snapshot, reading components without changing them.
 * The harvester entity supplies the collector and trailer parts, the UI entity the truck and money
 * parts. Each part is written only when its component is found, so a reader has to allow for
 * missing keys.
 */
#include "game/economy/TradeStateReport.hpp"

#include <nlohmann/json.hpp>

#include "framework/ecs/Entity.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

using nlohmann::json;

namespace {

const char* TruckStateName(TruckAnimationState state) {
    switch (state) {
        case TruckAnimationState::IdleToOut:
            return "out";
        case TruckAnimationState::OutToIdle:
            return "coming back";
        case TruckAnimationState::Idle:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enum.
            break;
    }
    return "parked";
}

}  // namespace

void ReportTradeState(const Orvane::Entity* harvester, const Orvane::Entity* ui, json& snapshot) {
    if (harvester != nullptr) {
        if (const auto* collector = harvester->GetComponent<HarvestCollectorComponent>()) {
            json& out = snapshot["collector"];
            out["count"] = collector->HarvestedCropsSum();
            out["capacity"] = collector->maxCropCount;
            // At or above capacity counts as full: 10 of 10 and 11 of 10 both do.
            out["full"] = collector->HarvestedCropsSum() >= collector->maxCropCount;
            // Taken from the label itself, so a label that lags behind the count shows up in the
            // snapshot; empty when the collector has no ui.
            out["labelText"] = collector->ui != nullptr ? collector->ui->text->text() : std::string();
        }
        if (const auto* owner = harvester->GetComponent<TrailerOwnerComponent>();
            owner != nullptr && owner->trailer != nullptr) {
            json crates = json::object();
            for (const TrailerCrateComponent* crate : owner->trailer->crates) {
                const std::string kind =
                    crate->cropData != nullptr ? crate->cropData->CropName() : std::string();
                // A kind not seen yet starts from 0, so two crates of one crop and one of another
                // give 2 and 1. Crates without crop data share the entry with the empty name.
                crates[kind] = crates.value(kind, 0) + 1;
            }
            // Written only for an owner that has a trailer, even while it is hidden: "visible"
            // tells the two apart.
            snapshot["trailer"] = {
                {"visible", owner->isShowing}, {"crops", owner->trailer->CropCount()}, {"crates", crates}};
        }
    }
    if (ui != nullptr) {
        if (const auto* seller = ui->GetComponent<HarvestSellUIComponent>()) {
            snapshot["truck"] = {{"state", TruckStateName(seller->truckAnimationState)}};
        }
        if (const auto* money = ui->GetComponent<MoneyContainerComponent>()) {
            snapshot["money"] = money->currentMoney;
            // Kept apart from "money", which holds the counter's current value alone.
            snapshot["moneyInFlight"] = {{"owed", money->owedMoney}, {"dollars", money->DollarsInFlight()}};
        }
    }
}

}  // namespace Ploma
