// The three upgrade kinds on a new asset's values: prices, limits and what a
// purchase changes, with nothing but the stats and the upgrade system.
#include <gtest/gtest.h>

#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/services/save/SaveData.hpp"
#include "game/economy/UpgradeAddCapacity.hpp"
#include "game/economy/UpgradeAddMoveSpeed.hpp"
#include "game/economy/UpgradeAddWidth.hpp"
#include "game/economy/UpgradeSystem.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"

using namespace Ploma;

namespace {

struct Vehicle {
    Vehicle() {
        harvest.initialMaxHarvest = 15;
        harvest.initialWidth = 0.8f;
        harvest.SetSaveData(&save.harvestStat);
        movement.initialMoveSpeed = 600;
        movement.SetSaveData(&save.movementStat);
        receiver.harvestStat = &harvest;
        receiver.movementStat = &movement;
        system.gameEvent = &bus;
        bus.OnUpgradeReceiverUpdated.Subscribe(
            [this](UpgradeReceiverComponent* updated) { announced.push_back(updated); });
    }
    Orvane::SaveData save;
    HarvestStat harvest;
    MovementStat movement;
    UpgradeReceiverComponent receiver;
    Orvane::GameEvent bus;
    UpgradeSystem system;
    std::vector<UpgradeReceiverComponent*> announced;
};

// Buys `upgrade` as the upgrade button does while the limit allows, and
// answers the prices paid.
std::vector<int> BuyToTheLimit(const Upgrade& upgrade, Vehicle& v) {
    std::vector<int> paid;
    for (int guard = 0; guard < 1000; ++guard) {
        const int index = upgrade.GetUpgradeIndex(v.receiver);
        if (upgrade.IsMaxUpgrade(v.receiver, v.system, index)) {
            break;
        }
        paid.push_back(upgrade.GetPriceIncremented(index));
        upgrade.Apply(v.receiver, v.system);
    }
    return paid;
}

TEST(Upgrade, EachKindRisesByItsStepUntilItsLimit) {
    UpgradeAddMoveSpeed speed;  // a new asset: 100, 100, +100
    UpgradeAddWidth width;      // +0.1
    UpgradeAddCapacity capacity;
    capacity.capacityIncrement = 40;
    struct Case {
        const Upgrade* upgrade;
        std::size_t purchases;
    };
    // 600 -> 1200 in six; 0.8 -> 2.0000002 in twelve; 15 -> 255 in six (the
    // limit is tested before each purchase, so the last one passes 225).
    for (const Case c : {Case{&speed, 6}, Case{&width, 12}, Case{&capacity, 6}}) {
        Vehicle v;
        const std::vector<int> paid = BuyToTheLimit(*c.upgrade, v);
        ASSERT_EQ(paid.size(), c.purchases) << typeid(*c.upgrade).name();
        for (std::size_t i = 0; i < paid.size(); ++i) {
            EXPECT_EQ(paid[i], 100 + 100 * static_cast<int>(i));
        }
        EXPECT_EQ(c.upgrade->GetUpgradeIndex(v.receiver), static_cast<int>(c.purchases));
        EXPECT_EQ(v.announced.size(), c.purchases);
        EXPECT_FALSE(c.upgrade->CanBuy(v.receiver, v.system, 99, 0)) << "100 is the first price";
        EXPECT_TRUE(c.upgrade->CanBuy(v.receiver, v.system, 100, 0));
    }
    Vehicle v;
    BuyToTheLimit(speed, v);
    EXPECT_EQ(v.movement.CurrentMoveSpeed(), 1200);
    BuyToTheLimit(width, v);
    EXPECT_FLOAT_EQ(v.harvest.CurrentWidth(), 2.0000002f);
    EXPECT_EQ(v.save.harvestStat.currentWidthUpgradeIndex, 12);
    BuyToTheLimit(capacity, v);
    EXPECT_EQ(v.harvest.CurrentMaxHarvest(), 15 + 6 * 40);
    EXPECT_EQ(v.save.harvestStat.currentMaxHarvestUpgradeIndex, 6);
}

}  // namespace
