#pragma once
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class MoneyContainerComponent;

// The only place the player's money changes. Other systems ask for it
// (GetCurrentMoney) and change it through OnIncreaseMoney/OnDecreaseMoney;
// a sale arrives as dollars flying from the truck to the counter, each
// crediting its share as it lands. Every change goes into the save at once,
// with the money still on its way counted in.
class MoneyContainerSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    explicit MoneyContainerSystem(MoneyContainerComponent* component);

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    std::int32_t GetCurrentMoney() const;
    void IncreaseMoney(std::int32_t amount);
    void DecreaseMoney(std::int32_t amount);
    // Ten per dollar, the last one carrying what is left; nothing for an
    // amount of 0 or less.
    void ReceivedMoneyWithFlyingMoney(std::int32_t amount, Halden::Transform* pilePoint);
    void CreateFlyingMoney(MoneyContainerComponent& component, std::int32_t amount,
                           const std::function<void(std::int32_t)>& onLanded);
    void UpdateUI(MoneyContainerComponent& component) const;
    void PlayAnimationBeat(MoneyContainerComponent& component) const;
    void PlayAnimationShrink(MoneyContainerComponent& component) const;

    // The pile point on screen, in the units of the dollars' parent and
    // measured from its pivot, where the dollars land.
    static glm::vec2 FlightStart(const MoneyContainerComponent& component);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void WriteSave(MoneyContainerComponent& component) const;
    void Land(std::int32_t amount);
    // Two payouts' worth of landed dollars, made at set-up.
    void MakeDollarsAhead(MoneyContainerComponent& component);
    // A new dollar model flying `amount`, last in the component's list.
    void AddDollar(MoneyContainerComponent& component, std::int32_t amount, glm::vec2 start,
                   const std::function<void(std::int32_t)>& onLanded);

    MoneyContainerComponent* component_;
    int tri_beat = 0;
    int tri_shrink = 0;
};

}  // namespace Ploma
