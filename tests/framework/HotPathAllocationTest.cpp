/*
 * Checks that passes over many entities and raises of events allocate nothing once everything is
 * set up. Entities and handlers are added first and the counting scope opens after that, so their
 * own allocations stay out of the count. The sums gathered on the way prove that the work was
 * really done.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {
struct Counter {
    std::int64_t total = 0;
    void Add(std::int32_t amount) { total += amount; }
};
}  // namespace

TEST(HotPaths, AFramesPassesAndRaisesAllocateNothing) {
    UseTestRegistry();
    GameEvent bus;
    // Has to exist before the loop raises its spawn events, because those are how it learns of the
    // entities.
    EntityManager manager(bus);
    // Holders on no scene object: the pass only touches records.
    std::vector<std::unique_ptr<EntityComponent>> holders;
    for (int i = 0; i < 10000; ++i) {
        holders.push_back(std::make_unique<EntityComponent>());
        holders.back()->components = Records(Record<Alpha>(i));
        bus.onSpawnedEntity(holders.back()->ToEntity());
    }
    ASSERT_EQ(manager.GetEntityNumbers<AlphaGroup>(), 10000);
    Counter counter;
    bus.OnMoneyIncreased.Subscribe<&Counter::Add>(&counter);
    bus.OnMoneyIncreased.Subscribe([&counter](std::int32_t amount) { counter.total -= 2 * amount; });

    std::int64_t sum = 0;
    PlomaTest::AllocationScope scope;
    manager.Foreach<AlphaGroup>([&](AlphaGroup& g) { sum += g.data1->value; });
    manager.Foreach<AlphaGroup>([&](AlphaGroup&, float dt) { sum += static_cast<std::int64_t>(dt); }, 1.0f);
    manager.ForeachIf<AlphaGroup>([&](AlphaGroup& g) { return g.data1->value < 5000; });
    bus.OnMoneyIncreased(3);
    bus.OnGameStarted();
    EXPECT_EQ(scope.count(), 0u);
    // The values 0 to 9999 add up to 49995000, and the timed pass adds 1 for each of the 10000
    // entities.
    EXPECT_EQ(sum, 10000LL * 9999 / 2 + 10000);
    // One raise of 3 gives +3 from the member and -6 from the lambda, so -3 shows that both
    // handlers ran once.
    EXPECT_EQ(counter.total, -3);
}
