/*
 * Turns a vehicle's load into money when it moves inside the selling area, and runs the truck's
 * animation as a small timed state machine. A move leads through BuyFromHarvestCollector to Sell,
 * which raises one event for the payment and one to empty the collector. Piled crates start the
 * truck, and OnUpdate then carries it from IdleToOut through OutToIdle to Idle. The state and its
 * clock live in the component, not in the system.
 */
#include "game/economy/HarvestSellUISystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"

namespace Ploma {

HarvestSellUISystem::HarvestSellUISystem(HarvestSellUIComponent* component) : component_(component) {
    Halden::Check(component_ != nullptr, "HarvestSellUISystem: the UI entity has no HarvestSellUIComponent");
    component_->ResetRuntimeData();
}

void HarvestSellUISystem::SetupEvents() {
    int_mode = Halden::Animator::StringToHash("int_mode");
    gameEvent->OnCarMoved.Subscribe<&HarvestSellUISystem::OnCarMoved>(this);
    gameEvent->OnCratesPiledOnTruck.Subscribe<&HarvestSellUISystem::OnCratesPiledOnTruck>(this);
}

// Raised again as the car keeps moving inside the area, which is harmless: the first sale empties
// the collector and Sell then returns early.
void HarvestSellUISystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    if (!component_->activationArea.IsIntersect(position, 0.0f)) {
        return;
    }
    if (HarvestCollectorComponent* collector = car->owner()->GetComponent<HarvestCollectorComponent>()) {
        BuyFromHarvestCollector(*collector);
    }
}

std::int32_t HarvestSellUISystem::LoadValue(const HarvestCollectorComponent& collector) {
    std::int32_t value = 0;
    for (const GeneralClasses::CropCount& entry : collector.harvestedCrops) {
        // Three crops at a price of 5 and two at 10 give 15 + 20 = 35. An empty list gives 0.
        value += entry.cropData->price * entry.count;
    }
    return value;
}

void HarvestSellUISystem::BuyFromHarvestCollector(HarvestCollectorComponent& collector) {
    Sell(*gameEvent, collector, *component_);
}

// Static and given its bus, so that LevelManagerSystem can sell the remaining loads in the same
// way before a level change.
void HarvestSellUISystem::Sell(Orvane::GameEvent& bus, HarvestCollectorComponent& collector,
                               HarvestSellUIComponent& seller) {
    if (collector.HarvestedCropsSum() == 0) {
        return;
    }
    // The payment must come before the emptying: LoadValue reads the entries that
    // OnEmptyHarvestCollector makes the collector system clear.
    bus.OnReceivedMoneyWithDollarStack(LoadValue(collector), seller.truckPilePivot);
    bus.OnEmptyHarvestCollector(&collector, &seller);
}

void HarvestSellUISystem::OnCratesPiledOnTruck(TrailerContainerComponent* trailer) {
    (void)trailer;
    PlayTruckOut(*component_);
}

void HarvestSellUISystem::PlayTruckOut(HarvestSellUIComponent& seller) const {
    seller.truck->SetInteger(int_mode, 0);
    seller.truckAnimationState = AnimationState::IdleToOut;
    // A fresh drive out: with the time left from the previous state the
    // truck could turn back at once.
    seller.truckAnimationTime = 0.0f;
}

// Leaves the clock alone, so the caller has to restart it, as OnUpdate does.
void HarvestSellUISystem::PlayTruckIdle(HarvestSellUIComponent& seller) const {
    seller.truck->SetInteger(int_mode, 1);
    seller.truckAnimationState = AnimationState::OutToIdle;
}

void HarvestSellUISystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<HarvestSellUIGroup>([this, deltaTime](HarvestSellUIGroup& group) {
        HarvestSellUIComponent& seller = *group.data1;
        if (seller.truckAnimationState == AnimationState::Idle) {
            return;
        }
        seller.truckAnimationTime += deltaTime;
        if (seller.truckAnimationState == AnimationState::IdleToOut) {
            // The clock restarts from 0 in each state and the overshoot is dropped, so a full
            // round takes slightly more than 1.1 + 4.1 = 5.2 seconds.
            if (seller.truckAnimationTime > IDLE_TO_OUT_DURATION) {
                PlayTruckIdle(seller);
                seller.truckAnimationTime = 0.0f;
            }
        } else if (seller.truckAnimationTime > OUT_TO_IDLE_DURATION) {
            // Back at Idle the animator needs no new call, as PlayTruckIdle has already set its
            // mode. The clock then rests until the next PlayTruckOut.
            seller.truckAnimationTime = 0.0f;
            seller.truckAnimationState = AnimationState::Idle;
        }
    });
}

}  // namespace Ploma
