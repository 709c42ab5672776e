#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "framework/ecs/ComponentGroupOf.hpp"
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "game/records/HarvestSellUIComponent.hpp"

namespace Ploma {

class CarMovementComponent;
class HarvestCollectorComponent;
class TrailerContainerComponent;

// Sells a harvesting vehicle's whole load on its first physics step inside
// the selling area, and drives the truck out and back once the crates are
// piled on it.
class HarvestSellUISystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    using AnimationState = TruckAnimationState;

    class HarvestSellUIGroup : public Orvane::ComponentGroupOf<HarvestSellUIGroup, HarvestSellUIComponent> {};

    static constexpr float IDLE_TO_OUT_DURATION = 1.1f;
    static constexpr float OUT_TO_IDLE_DURATION = 4.1f;

    explicit HarvestSellUISystem(HarvestSellUIComponent* component);

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    // The load's value: price times count over the collector's kinds.
    static std::int32_t LoadValue(const HarvestCollectorComponent& collector);
    void BuyFromHarvestCollector(HarvestCollectorComponent& collector);
    // Pays the collector's load (its dollars fly from the truck's pile) and
    // empties it; an empty collector sells nothing.
    static void Sell(Orvane::GameEvent& bus, HarvestCollectorComponent& collector,
                     HarvestSellUIComponent& seller);
    void PlayTruckOut(HarvestSellUIComponent& seller) const;
    void PlayTruckIdle(HarvestSellUIComponent& seller) const;

private:
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);
    void OnCratesPiledOnTruck(TrailerContainerComponent* trailer);

    HarvestSellUIComponent* component_;
    int int_mode = 0;
};

}  // namespace Ploma
