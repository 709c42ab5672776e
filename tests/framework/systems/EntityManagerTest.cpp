/*
 * Checks how EntityManager sorts entities into component groups and how its passes and queries
 * walk them. Entities are announced and removed through the GameEvent bus, which the manager
 * listens to, so tests never add to a chunk directly. Each entity gets one index per group slot; a
 * removal frees that index while the instance list keeps its length, and later entities reuse it.
 * Many of the tests follow from this, including those where a callback adds or removes entities
 * during a pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/ComponentChunk.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {

class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry of test groups must be in place before the manager is built and before any
        // slot is looked up.
        UseTestRegistry();
        manager = std::make_unique<EntityManager>(bus);
    }

    // An entity with an Alpha record carrying `value`, not yet announced.
    Entity* Make(int value, glm::vec3 position = glm::vec3(0.0f)) {
        Halden::SceneObject* object = scene.CreateObject("e" + std::to_string(value));
        object->transform().SetPosition(position);
        return MakeEntity(object, Records(Record<Alpha>(value)));
    }
    Entity* Spawn(int value, glm::vec3 position = glm::vec3(0.0f)) {
        Entity* entity = Make(value, position);
        bus.onSpawnedEntity(entity);
        return entity;
    }
    const ComponentChunk& alphaChunk() const { return manager->GetChunk<AlphaGroup>(); }
    // Position of the group in an entity's `groupIds`; the number stored there is the entity's
    // index within that chunk.
    std::int32_t alphaSlot() const { return ECSDefinition::GetComponentGroupIDSlot<AlphaGroup>(); }

    // The manager is declared last and so destroyed first, while the bus it was built on and the
    // scene objects still exist.
    Halden::Scene scene;
    GameEvent bus;
    std::unique_ptr<EntityManager> manager;
};

}  // namespace

TEST_F(EntityManagerTest, ChunksHoldMatchingEntitiesAndCountTheLiveOnes) {
    EXPECT_EQ(manager->groupNumbers(), ECSDefinition::ComponentGroupCount());
    Entity* a = Spawn(1);
    Entity* b = Spawn(2);
    Entity* c = Spawn(3);
    Entity* betaOnly = MakeEntity(scene.CreateObject("beta"), Records(Record<Beta>(5)));
    Entity* empty = MakeEntity(scene.CreateObject("empty"), {});
    bus.onSpawnedEntity(betaOnly);
    bus.onSpawnedEntity(empty);

    EXPECT_EQ(manager->GetEntityNumbers<AlphaGroup>(), 3);
    EXPECT_EQ(manager->GetEntityNumbers<BetaGroup>(), 1);
    // An entity needs only the first type of the group: the three Alpha entities count although
    // they have neither Beta nor Gamma, and `betaOnly` does not.
    EXPECT_EQ(manager->GetEntityNumbers<AlphaBetaGammaGroup>(), 3);
    // For an entity outside the group the index reads 0, which is also the valid index of `a`. An
    // index alone therefore does not prove membership.
    EXPECT_EQ(betaOnly->groupIds[static_cast<std::size_t>(alphaSlot())], 0);
    EXPECT_EQ(empty->groupIds, std::vector<std::int32_t>(4, 0));
    EXPECT_EQ(c->groupIds[static_cast<std::size_t>(alphaSlot())], 2);

    bus.onRemovedEntity(b);
    EXPECT_EQ(manager->GetEntityNumbers<AlphaGroup>(), 2);
    // Removal lowers the live count to 2 but keeps all three instances, so the indices held by
    // other entities stay valid. The freed index 1 waits in bannedIndex.
    EXPECT_EQ(alphaChunk().groups().size(), 3u);
    EXPECT_EQ(alphaChunk().bannedIndex(), std::vector<std::int32_t>{1});
    EXPECT_EQ(alphaChunk().groups()[1]->entity, b) << "a removed instance keeps its entity until reused";
    EXPECT_EQ(manager->GetFirst<AlphaGroup>(), a);

    manager->OnDestroy();
    EXPECT_EQ(manager->GetEntityNumbers<AlphaGroup>(), 0);
    EXPECT_EQ(manager->GetFirst<AlphaGroup>(), nullptr);
}

TEST_F(EntityManagerTest, GroupsCacheTheirRecordsInOrderAndJoinByTheFirstType) {
    Halden::SceneObject* object = scene.CreateObject("mixed");
    // The records are given as Beta, then Alpha, yet each group fills its fields in its own type
    // order. A type the entity lacks leaves a null pointer, so callbacks must check every field
    // but the first.
    Entity* mixed = MakeEntity(object, Records(Record<Beta>(4), Record<Alpha>(3)));
    bus.onSpawnedEntity(mixed);

    int visits = 0;
    manager->Foreach<AlphaBetaGammaGroup>([&](AlphaBetaGammaGroup& g) {
        ++visits;
        EXPECT_EQ(g.entity, mixed);
        EXPECT_EQ(g.data1, mixed->GetComponent<Alpha>());
        EXPECT_EQ(g.data2, mixed->GetComponent<Beta>());
        EXPECT_EQ(g.data3, nullptr);
    });
    manager->Foreach<WideGroup>([&](WideGroup& g) {
        ++visits;
        EXPECT_EQ(g.data1, mixed->GetComponent<Beta>());
        EXPECT_EQ(g.data2, nullptr);
        EXPECT_EQ(g.data8, mixed->GetComponent<Alpha>());
    });
    // The expectations inside the callbacks would pass unnoticed if no callback ran; the count
    // proves that each group was visited once.
    EXPECT_EQ(visits, 2);
}

TEST_F(EntityManagerTest, NewEntitiesTakeTheMostRecentlyFreedIndexFirst) {
    std::vector<Entity*> entities;
    for (int i = 0; i < 6; ++i) {
        entities.push_back(Spawn(i));
    }
    // Freed indices are used as a stack. After 2 and then 5 are freed, value 10 takes index 5 and
    // value 11 takes index 2, and the list stays at six instances.
    bus.onRemovedEntity(entities[2]);
    bus.onRemovedEntity(entities[5]);
    Entity* first = Spawn(10);
    Entity* second = Spawn(11);
    const auto slot = static_cast<std::size_t>(alphaSlot());
    EXPECT_EQ(first->groupIds[slot], 5);
    EXPECT_EQ(second->groupIds[slot], 2);
    EXPECT_EQ(alphaChunk().groups().size(), 6u);
    EXPECT_TRUE(alphaChunk().bannedIndex().empty());

    // The reused instance stands for the new entity, with its records.
    std::vector<int> seen;
    manager->Foreach<AlphaGroup>([&](AlphaGroup& g) {
        EXPECT_EQ(g.data1, g.entity->GetComponent<Alpha>());
        seen.push_back(g.data1->value);
    });
    // The order follows the index and not the time of the announcement, so 11 shows up between 1
    // and 3.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 3, 4, 10}));
}

TEST_F(EntityManagerTest, RemovingAnEntityWithoutALiveInstanceChangesNothing) {
    Entity* a = Spawn(0);
    Entity* b = Spawn(1);
    Entity* neverAnnounced = Make(2);  // its index for the slot reads 0, which is a's
    // The manager has to compare the entity stored at the index with the one being removed;
    // trusting the index would free the place of `a`.
    bus.onRemovedEntity(neverAnnounced);
    bus.onRemovedEntity(b);
    // A repeated removal must not put index 1 on the free list again, or two later entities would
    // share one instance.
    bus.onRemovedEntity(b);
    EXPECT_EQ(manager->GetEntityNumbers<AlphaGroup>(), 1);
    EXPECT_EQ(alphaChunk().bannedIndex(), std::vector<std::int32_t>{1});
    EXPECT_EQ(manager->GetFirst<AlphaGroup>(), a);

    // Index 1 is handed out once, not twice.
    Entity* c = Spawn(3);
    Entity* d = Spawn(4);
    const auto slot = static_cast<std::size_t>(alphaSlot());
    EXPECT_EQ(c->groupIds[slot], 1);
    EXPECT_EQ(d->groupIds[slot], 2);
}

namespace {

// The three ways to walk a group. The plain Foreach fixes its end when it starts; the other two
// look at the current end as they go.
enum class Pass { Foreach, ForeachDelta, ForeachIf };
const char* Name(Pass pass) {
    switch (pass) {
        case Pass::Foreach:
            return "Foreach";
        case Pass::ForeachDelta:
            return "Foreach with delta time";
        case Pass::ForeachIf:
            return "ForeachIf";
    }
    return "?";
}

}  // namespace

// Entities announced and removed by a callback in the middle of a pass.
TEST_F(EntityManagerTest, PassesSeeAdditionsAndRemovalsAsTheIterationRulesSay) {
    struct Case {
        const char* name;
        std::vector<int> removedBefore;  // values removed before the pass
        int actAt;                       // the value whose visit acts
        std::vector<int> remove;         // values removed then
        int spawn;                       // value announced then, or -1
        std::vector<int> fixedBound;     // visits of the one-argument Foreach
        std::vector<int> liveBound;      // visits of the delta-time Foreach and ForeachIf
    };
    // With values 0, 1 and 2 at the same indices, a new entity is appended at index 3 and only a
    // live bound reaches it. If index 2 is free, 9 lands there, still ahead of the visit at 0 and
    // inside both bounds. If index 0 is freed and refilled during the visit at 1, the pass has
    // already gone by and 9 is not seen.
    const Case cases[] = {
        {"append at the end", {}, 0, {}, 9, {0, 1, 2}, {0, 1, 2, 9}},
        {"remove ahead", {}, 0, {2}, -1, {0, 1}, {0, 1}},
        {"remove behind", {}, 1, {0}, -1, {0, 1, 2}, {0, 1, 2}},
        {"reuse a free index ahead", {2}, 0, {}, 9, {0, 1, 9}, {0, 1, 9}},
        {"free and reuse ahead in one pass", {}, 0, {1}, 9, {0, 9, 2}, {0, 9, 2}},
        {"free behind and reuse it", {}, 1, {0}, 9, {0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        for (Pass pass : {Pass::Foreach, Pass::ForeachDelta, Pass::ForeachIf}) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(pass));
            // Every combination gets its own bus and manager. The fixture's manager hears nothing
            // of these entities, so no indices carry over between rows.
            GameEvent freshBus;
            EntityManager fresh(freshBus);
            std::vector<Entity*> entities;
            for (int v = 0; v < 3; ++v) {
                entities.push_back(Make(v));
                freshBus.onSpawnedEntity(entities.back());
            }
            for (int v : c.removedBefore) {
                freshBus.onRemovedEntity(entities[static_cast<std::size_t>(v)]);
            }

            std::vector<int> seen;
            bool acted = false;
            auto visit = [&](AlphaGroup& g) {
                // The value is noted before anything is changed, so the record shows the visit as
                // it began even if the callback then alters the chunk.
                seen.push_back(g.data1->value);
                if (g.data1->value != c.actAt || acted) {
                    return;
                }
                acted = true;
                for (int v : c.remove) {
                    freshBus.onRemovedEntity(entities[static_cast<std::size_t>(v)]);
                }
                if (c.spawn >= 0) {
                    freshBus.onSpawnedEntity(Make(c.spawn));
                }
            };
            // Starts at a value other than 0.25, so the check after the pass proves that the delta
            // time was handed through.
            float passed = 0.0f;
            switch (pass) {
                case Pass::Foreach:
                    fresh.Foreach<AlphaGroup>(visit);
                    break;
                case Pass::ForeachDelta:
                    fresh.Foreach<AlphaGroup>(
                        [&](AlphaGroup& g, float dt) {
                            passed = dt;
                            visit(g);
                        },
                        0.25f);
                    EXPECT_EQ(passed, 0.25f);
                    break;
                case Pass::ForeachIf:
                    fresh.ForeachIf<AlphaGroup>([&](AlphaGroup& g) {
                        visit(g);
                        // Never stops early, so the list of visits depends on the bound alone.
                        return true;
                    });
                    break;
            }
            EXPECT_EQ(seen, pass == Pass::Foreach ? c.fixedBound : c.liveBound);
        }
    }
}

// Instances are stored in blocks; a pass that grows the chunk into a new
// block keeps the rules, and the instance it is visiting stays put.
TEST_F(EntityManagerTest, PassesKeepTheRulesWhenTheChunkGrowsIntoANewBlock) {
    // Exactly fills the first block, so the one entity spawned during the pass has to open a
    // second. The block must hold more than 10 instances, or value 10 is never visited and nothing
    // is spawned.
    const int full = static_cast<int>(ComponentChunk::FIRST_BLOCK_SIZE);
    for (Pass pass : {Pass::Foreach, Pass::ForeachDelta, Pass::ForeachIf}) {
        SCOPED_TRACE(Name(pass));
        GameEvent freshBus;
        EntityManager fresh(freshBus);
        for (int v = 0; v < full; ++v) {
            freshBus.onSpawnedEntity(Make(v));
        }
        std::vector<int> seen;
        auto visit = [&](AlphaGroup& g) {
            const int value = g.data1->value;
            seen.push_back(value);
            if (value == 10) {
                freshBus.onSpawnedEntity(Make(999));
                // Read through the reference obtained before the chunk grew. It would be dangling
                // if growth moved existing instances, as it does in a plain vector.
                EXPECT_EQ(g.data1->value, 10) << "the visited instance moved";
            }
        };
        switch (pass) {
            case Pass::Foreach:
                fresh.Foreach<AlphaGroup>(visit);
                break;
            case Pass::ForeachDelta:
                fresh.Foreach<AlphaGroup>([&](AlphaGroup& g, float) { visit(g); }, 0.1f);
                break;
            case Pass::ForeachIf:
                fresh.ForeachIf<AlphaGroup>([&](AlphaGroup& g) {
                    visit(g);
                    return true;
                });
                break;
        }
        std::vector<int> expected;
        for (int v = 0; v < full; ++v) {
            expected.push_back(v);
        }
        // The new entity sits at index `full`, one past the end that the plain Foreach fixed at
        // its start.
        if (pass != Pass::Foreach) {
            expected.push_back(999);
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(fresh.GetEntityNumbers<AlphaGroup>(), full + 1);
        EXPECT_EQ(fresh.GetChunk<AlphaGroup>()
                      .groups()[static_cast<std::size_t>(full)]
                      ->entity->GetComponent<Alpha>()
                      ->value,
                  999);
    }
}

// Blocks double in size: the instances of several blocks are still visited
// in index order, each where the chunk's list says it is.
TEST_F(EntityManagerTest, PassesWalkSeveralGrowingBlocksInIndexOrder) {
    // With a first block of size F the first three blocks hold F + 2F + 4F = 7F instances, so 8F
    // entities reach into the fourth.
    const int count = static_cast<int>(ComponentChunk::FIRST_BLOCK_SIZE) * 8;  // into the fourth block
    for (int v = 0; v < count; ++v) {
        Spawn(v);
    }
    const auto& groups = alphaChunk().groups();
    int next = 0;
    manager->Foreach<AlphaGroup>([&](AlphaGroup& g) {
        EXPECT_EQ(g.data1->value, next);
        // Compares addresses and not just values: the instance handed to the callback must be the
        // very object the chunk lists at that index.
        EXPECT_EQ(&g, groups[static_cast<std::size_t>(next)]) << "instance " << next;
        ++next;
    });
    EXPECT_EQ(next, count);
}

TEST_F(EntityManagerTest, ForeachIfStopsAtTheFirstFalse) {
    for (int v = 0; v < 4; ++v) {
        Spawn(v);
    }
    // Frees index 0, so the passes below must skip a removed instance before their first visit,
    // which is value 1.
    bus.onRemovedEntity(manager->GetFirst<AlphaGroup>());
    std::vector<int> seen;
    manager->ForeachIf<AlphaGroup>([&](AlphaGroup& g) {
        seen.push_back(g.data1->value);
        return false;
    });
    EXPECT_EQ(seen, std::vector<int>{1});

    seen.clear();
    manager->ForeachIf<AlphaGroup>([&](AlphaGroup& g) {
        seen.push_back(g.data1->value);
        // The instance that returns false has already been visited, so 2 is in the list while 3 is
        // not.
        return g.data1->value < 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(EntityManagerTest, SpatialQueriesUseThreeDimensionalDistance) {
    EXPECT_EQ(manager->GetClosestEntityToPoint<AlphaGroup>(glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(manager->GetEntitiesCloseToPoint<AlphaGroup>(glm::vec3(0.0f), 100.0f).empty());

    // At distance 1 this would be the closest of all, so the queries below fail if a removed
    // instance is still considered.
    Entity* gone = Spawn(0, {0, 0, 1});
    Entity* edge = Spawn(1, {0, 3, 4});  // exactly 5 away, through the height
    Entity* inside = Spawn(2, {1, 1, 1});
    Entity* outside = Spawn(3, {0, 0, 5.01f});
    Entity* tie = Spawn(4, {-1, -1, -1});  // as close as `inside`, later index
    bus.onRemovedEntity(gone);

    // The radius is inclusive: `edge` lies at sqrt(9 + 16) = 5 and is found, while 5.01 is not.
    // The result is in index order and not sorted by distance, as `edge` comes before the nearer
    // `inside`.
    EXPECT_EQ(manager->GetEntitiesCloseToPoint<AlphaGroup>(glm::vec3(0.0f), 5.0f),
              (std::vector<Entity*>{edge, inside, tie}));
    // `inside` and `tie` are both sqrt(3) away; on equal distance the lower index wins.
    EXPECT_EQ(manager->GetClosestEntityToPoint<AlphaGroup>(glm::vec3(0.0f)), inside);
    EXPECT_EQ(manager->GetClosestEntityToPoint<AlphaGroup>(glm::vec3(0, 0, 6)), outside);
    EXPECT_EQ(manager->GetFirst<AlphaGroup>(), edge);
}
