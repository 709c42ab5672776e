#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/ComponentGroupOf.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/ECSRegistrar.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/ecs/IComponent.hpp"
#include "framework/ecs/RecordPool.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

struct BenchGrowth : Orvane::IComponent {
    float elapsed = 0.0f;
    float growTime = 10.0f;
};
class BenchGrowthGroup : public Orvane::ComponentGroupOf<BenchGrowthGroup, BenchGrowth> {};

struct BenchMotion : Orvane::IComponent {
    float scale = 1.0f;
    float velocity = 0.5f;
};
// The order of the types decides the members: data1 is the BenchGrowth and data2 the BenchMotion.
class BenchCropGroup : public Orvane::ComponentGroupOf<BenchCropGroup, BenchGrowth, BenchMotion> {};

// Four records of three floats each, the shape of a moving, turning body.
struct BenchPosition : Orvane::IComponent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct BenchVelocity : Orvane::IComponent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct BenchHeading : Orvane::IComponent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct BenchTurn : Orvane::IComponent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
class BenchBodyGroup
    : public Orvane::ComponentGroupOf<BenchBodyGroup, BenchPosition, BenchVelocity, BenchHeading, BenchTurn> {
};

void UseBenchRegistry() {
    if (!Orvane::ECSDefinition::IsInitialized()) {
        // Copying a template clones its records through the type registry.
        auto& types = Halden::TypeRegistry::Instance();
        types.Register<BenchGrowth, Orvane::IComponent>("BenchGrowth");
        types.Register<BenchMotion, Orvane::IComponent>("BenchMotion");
        Orvane::EntityComponent::RegisterType();
        Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) {
            reg.Component<BenchGrowth>();
            reg.Component<BenchMotion>();
            reg.Component<BenchPosition>();
            reg.Component<BenchVelocity>();
            reg.Component<BenchHeading>();
            reg.Component<BenchTurn>();
            reg.Group<BenchGrowthGroup>();
            reg.Group<BenchCropGroup>();
            reg.Group<BenchBodyGroup>();
        });
        Orvane::ECSDefinition::Init();
    }
}

// Holders on no scene object: the pass only touches records.
struct Field {
    explicit Field(int count, bool withMotion = false) : manager(bus) {
        for (int i = 0; i < count; ++i) {
            holders.push_back(std::make_unique<Orvane::EntityComponent>());
            // The records go in before the raise below, so handlers meet a holder that is already
            // complete.
            holders.back()->components.push_back(std::make_unique<BenchGrowth>());
            if (withMotion) {
                holders.back()->components.push_back(std::make_unique<BenchMotion>());
            }
            bus.onSpawnedEntity(holders.back()->ToEntity());
        }
    }
    // Members are built in this order and destroyed in reverse: the bus exists before the manager
    // takes it, and the manager goes before the bus and the holders.
    std::vector<std::unique_ptr<Orvane::EntityComponent>> holders;
    Orvane::GameEvent bus;
    Orvane::EntityManager manager;
};

// The cost of one entity, so that the sizes of one benchmark compare directly.
benchmark::Counter PerEntity(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.range(0)),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A growth-like pass: one small update per crop, as a frame system does.
void BM_ForeachPass(benchmark::State& state) {
    UseBenchRegistry();
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.manager.Foreach<BenchGrowthGroup>(
            [](BenchGrowthGroup& g, float dt) {
                BenchGrowth& growth = *g.data1;
                growth.elapsed += dt;
                // At 0.016 a pass, 10 is reached after about 625 passes; all crops start at 0, so
                // they reset in the same pass.
                if (growth.elapsed > growth.growTime) {
                    growth.elapsed = 0.0f;
                }
            },
            0.016f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ForeachPass)->Arg(10000);

// A pass over a group of two records per entity.
void BM_ForeachTwoComponents(benchmark::State& state) {
    UseBenchRegistry();
    Field field(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        field.manager.Foreach<BenchCropGroup>(
            [](BenchCropGroup& g, float dt) {
                BenchGrowth& growth = *g.data1;
                BenchMotion& motion = *g.data2;
                growth.elapsed += dt;
                motion.scale += motion.velocity * dt;
            },
            0.016f);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_entity"] = PerEntity(state);
}
BENCHMARK(BM_ForeachTwoComponents)->Arg(10000)->Arg(100000);

// The per-entity work of the 4-component pass, shared by the framework and
// the reference so that both do the same arithmetic.
template <class P, class V, class H, class T>
void MoveBody(P& p, const V& v, H& h, const T& t, float dt) {
    p.x += v.x * dt;
    p.y += v.y * dt;
    p.z += v.z * dt;
    h.x += t.x * dt;
    h.y += t.y * dt;
    h.z += t.z * dt;
}

// What one pass reads per entity: the group instance and the pool blocks of
// its four records (records of one size share a slab, one block each).
std::size_t BodyBytesPerEntity() {
    const auto block = [](std::size_t size) {
        return (size + Orvane::RecordPool::GRANULE - 1) / Orvane::RecordPool::GRANULE *
               Orvane::RecordPool::GRANULE;
    };
    return sizeof(BenchBodyGroup) + block(sizeof(BenchPosition)) + block(sizeof(BenchVelocity)) +
           block(sizeof(BenchHeading)) + block(sizeof(BenchTurn));
}

// The framework's 4-component pass: entities made from holders of four
// records each, as a template copy makes them.
void BM_ForeachFourComponents(benchmark::State& state) {
    UseBenchRegistry();
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Orvane::EntityComponent>> holders;
    Orvane::GameEvent bus;
    Orvane::EntityManager manager(bus);
    for (int i = 0; i < count; ++i) {
        auto holder = std::make_unique<Orvane::EntityComponent>();
        auto velocity = std::make_unique<BenchVelocity>();
        velocity->x = 0.001f * static_cast<float>(i % 7);
        auto turn = std::make_unique<BenchTurn>();
        turn->y = 0.002f;
        holder->components.push_back(std::make_unique<BenchPosition>());
        holder->components.push_back(std::move(velocity));
        holder->components.push_back(std::make_unique<BenchHeading>());
        holder->components.push_back(std::move(turn));
        bus.onSpawnedEntity(holder->ToEntity());
        holders.push_back(std::move(holder));
    }
    for (auto _ : state) {
        manager.Foreach<BenchBodyGroup>(
            [](BenchBodyGroup& g, float dt) { MoveBody(*g.data1, *g.data2, *g.data3, *g.data4, dt); },
            0.016f);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_entity"] = PerEntity(state);
    state.counters["bytes_per_entity"] = static_cast<double>(BodyBytesPerEntity());
}
BENCHMARK(BM_ForeachFourComponents)->Arg(5000)->Arg(20000)->Arg(100000);

// The reference for the pass above: the same four component types in four
// packed arrays walked in lockstep, the least such a pass can touch.
void BM_PackedFourArrays(benchmark::State& state) {
    struct Vec {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Vec> positions(count);
    std::vector<Vec> velocities(count);
    std::vector<Vec> headings(count);
    std::vector<Vec> turns(count);
    for (std::size_t i = 0; i < count; ++i) {
        velocities[i].x = 0.001f * static_cast<float>(i % 7);
        turns[i].y = 0.002f;
    }
    for (auto _ : state) {
        const float dt = 0.016f;
        for (std::size_t i = 0; i < count; ++i) {
            MoveBody(positions[i], velocities[i], headings[i], turns[i], dt);
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_entity"] = PerEntity(state);
    state.counters["bytes_per_entity"] = static_cast<double>(4 * sizeof(Vec));
}
BENCHMARK(BM_PackedFourArrays)->Arg(5000)->Arg(20000)->Arg(100000);

struct Listener {
    std::int64_t total = 0;
    void Add(std::int32_t amount) { total += amount; }
};

// One raise of a notification over `range` handlers of both kinds.
void BM_NotificationRaise(benchmark::State& state) {
    Orvane::GameEvent bus;
    // Sized once, before subscribing: the handlers keep pointers to the elements, which a later
    // growth would leave dangling.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        // Even indices bind the member function and odd ones a lambda, so 25 handlers split 13 to
        // 12 and a single one is the member kind.
        if (i % 2 == 0) {
            bus.OnMoneyIncreased.Subscribe<&Listener::Add>(&listeners[i]);
        } else {
            Listener* l = &listeners[i];
            bus.OnMoneyIncreased.Subscribe([l](std::int32_t amount) { l->total -= amount; });
        }
    }
    for (auto _ : state) {
        bus.OnMoneyIncreased(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_NotificationRaise)->Arg(1)->Arg(25);

// Setting up a field through the pool: `range(0)` copies of one template
// spawned with none free, then a tenth of them removed and spawned again.
// Per spawn, so a walk over every copy shows as growth with the count.
void BM_PoolSpawn(benchmark::State& state) {
    UseBenchRegistry();
    const auto count = static_cast<int>(state.range(0));
    Halden::SceneObject blueprint("Crop");
    auto* holder = blueprint.AddComponent<Orvane::EntityComponent>();
    holder->components.push_back(std::make_unique<BenchGrowth>());
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Halden::Scene>();
        Halden::Scene::SetCurrent(scene.get());
        std::vector<std::unique_ptr<Orvane::AGameSystem>> roster;
        roster.push_back(std::make_unique<Orvane::PoolSystem>());
        auto master = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(roster));
        Orvane::GameFunction& spawn = *master->gameFunction();
        std::vector<Orvane::Entity*> spawned;
        spawned.reserve(static_cast<std::size_t>(count));
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            spawned.push_back(spawn.onSpawnEntityFromPool(holder));
        }
        for (int i = 0; i < count; i += 10) {
            master->gameEvent()->onRemovedEntity(spawned[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < count; i += 10) {
            benchmark::DoNotOptimize(spawn.onSpawnEntityFromPool(holder));
        }
        state.PauseTiming();
        master.reset();
        Halden::Scene::SetCurrent(nullptr);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["spawns"] = benchmark::Counter(static_cast<double>(count + count / 10),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PoolSpawn)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
