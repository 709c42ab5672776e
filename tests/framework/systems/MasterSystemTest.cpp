/*
 * Checks how MasterSystem wires, ticks and tears down a roster of systems. Small test systems
 * write every call to one shared log, so most tests compare the exact order of lines. Construction
 * sets the systems up one by one, and later calls run initialization, the frame phases, the
 * physics phase and teardown. Systems also subscribe to the master's event bus, and the entity
 * count in their lines shows that the chunks were updated before their handlers ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/GameState.hpp"
#include "framework/systems/IFixedUpdateSystem.hpp"
#include "framework/systems/ILateUpdateSystem.hpp"
#include "framework/systems/IPostUpdateSystem.hpp"
#include "framework/systems/IPreUpdateSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {

using Log = std::vector<std::string>;

// Logs its life and, once set up, every entity announced on the bus.
class LoggingSystem : public AGameSystem {
public:
    // The log is borrowed and must outlive the system. The fixture's log does, since each test's
    // master is a local of the test body.
    LoggingSystem(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void SetupEvents() override {
        Note("setup");
        // The handler captures `this`, so the system must stay alive as long as the bus can raise
        // the event. It also reads the Alpha record without a check, so every entity announced to
        // these systems needs one.
        gameEvent->onSpawnedEntity.Subscribe([this](Entity* e) {
            Note("saw " + std::to_string(e->GetComponent<Alpha>()->value) + " with " +
                 std::to_string(entityManager->GetEntityNumbers<AlphaGroup>()) + " in chunk");
        });
    }
    void Initialize() override { Note("initialize"); }
    void OnDestroy() override { Note("destroy"); }

protected:
    void Note(const std::string& what) { log_->push_back(name_ + " " + what); }
    std::string name_;
    Log* log_;
};

class FrameSystem : public LoggingSystem, public IUpdateSystem {
public:
    using LoggingSystem::LoggingSystem;
    void OnUpdate(float dt) override { Note("update " + std::to_string(dt)); }
};
class PhysicsSystem : public LoggingSystem, public IFixedUpdateSystem {
public:
    using LoggingSystem::LoggingSystem;
    void OnFixedUpdate(float dt) override { Note("fixed " + std::to_string(dt)); }
};
class BothSystem : public LoggingSystem, public IUpdateSystem, public IFixedUpdateSystem {
public:
    using LoggingSystem::LoggingSystem;
    void OnUpdate(float) override { Note("update"); }
    void OnFixedUpdate(float) override { Note("fixed"); }
};
class LateSystem : public LoggingSystem, public ILateUpdateSystem {
public:
    using LoggingSystem::LoggingSystem;
    void OnLateUpdate(float) override { Note("late"); }
};
// Needs `steps` calls of OnPreUpdate (and as many of OnPostUpdate) each frame.
class LongSystem : public LoggingSystem, public IPreUpdateSystem, public IPostUpdateSystem {
public:
    LongSystem(std::string name, Log* log, int steps) : LoggingSystem(std::move(name), log), steps_(steps) {}
    // Each start refills the counter, so the system needs the same number of steps every frame.
    // The pre and post phases share `left_`, which works because one phase finishes before the
    // other starts.
    void StartPreUpdate() override {
        Note("pre start");
        left_ = steps_;
    }
    void OnPreUpdate(float) override {
        Note("pre step");
        --left_;
    }
    // With `steps` at 0 this is true straight after the start, so the system finishes without a
    // single step.
    bool IsFinishedPreUpdate() override { return left_ <= 0; }
    void StarPostUpdate() override {
        Note("post start");
        left_ = steps_;
    }
    void OnPostUpdate(float) override {
        Note("post step");
        --left_;
    }
    bool IsFinishedPostUpdate() override { return left_ <= 0; }

private:
    int steps_;
    int left_ = 0;
};

// Announces a new entity from its own set-up step.
class GeneratorSystem : public LoggingSystem {
public:
    GeneratorSystem(Log* log, Halden::Scene* scene) : LoggingSystem("generator", log), scene_(scene) {}
    void SetupEvents() override {
        // The base subscribes this system first, so it hears the event it raises below.
        // GetSystem(2) then needs a third system in the roster, placed after this one.
        LoggingSystem::SetupEvents();
        // Everything this step needs is in place; the next system has nothing yet.
        EXPECT_EQ(masterSystem->GetSystem(2)->gameEvent, nullptr);
        Entity* entity = MakeEntity(scene_->CreateObject("generated"), Records(Record<Alpha>(42)));
        gameEvent->onSpawnedEntity(entity);
    }

private:
    Halden::Scene* scene_;
};

// Builds the roster in argument order. The fold pushes from left to right and moves each pointer,
// which a braced list of unique_ptr would not allow because its elements are const.
template <class... Systems>
std::vector<std::unique_ptr<AGameSystem>> Roster(std::unique_ptr<Systems>... systems) {
    std::vector<std::unique_ptr<AGameSystem>> roster;
    (roster.push_back(std::move(systems)), ...);
    return roster;
}

class MasterSystemTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestRegistry(); }
    Halden::Scene scene;
    GameState state;
    Log log;
};

}  // namespace

// The constructor gives a system its references, runs its SetupEvents and only then turns to the
// next. When the generator announces 42, "first" and "generator" have subscribed but "last" has
// not, so "last" misses it.
TEST_F(MasterSystemTest, AnEventRaisedInASetUpStepReachesOnlyEarlierSystems) {
    MasterSystem master(&state, Roster(std::make_unique<LoggingSystem>("first", &log),
                                       std::make_unique<GeneratorSystem>(&log, &scene),
                                       std::make_unique<LoggingSystem>("last", &log)));
    EXPECT_EQ(log, (Log{"first setup", "generator setup", "first saw 42 with 1 in chunk",
                        "generator saw 42 with 1 in chunk", "last setup"}));
    EXPECT_EQ(master.entityManager()->GetEntityNumbers<AlphaGroup>(), 1);

    // Once construction is over, every system holds the same references, including the one that
    // had none when the generator ran.
    for (int i = 0; i < master.systemsCount(); ++i) {
        AGameSystem* system = master.GetSystem(i);
        EXPECT_EQ(system->masterSystem, &master);
        EXPECT_EQ(system->gameEvent, master.gameEvent());
        EXPECT_EQ(system->gameFunction, master.gameFunction());
        EXPECT_EQ(system->entityManager, master.entityManager());
        EXPECT_EQ(system->gameState, &state);
    }

    // Start-up entities reach every system, after the chunks took them.
    log.clear();
    auto* holder = scene.CreateObject("startup")->AddComponent<EntityComponent>();
    holder->components = Records(Record<Alpha>(7));
    // By now all three systems are subscribed, so each one sees value 7. The count is 2 because
    // the generated entity is already in the chunk.
    master.InitializeEntity({holder});
    master.Initialize();
    EXPECT_EQ(log, (Log{"first saw 7 with 2 in chunk", "generator saw 7 with 2 in chunk",
                        "last saw 7 with 2 in chunk", "first initialize", "generator initialize",
                        "last initialize"}));
    EXPECT_NE(holder->owner(), nullptr);
}

// Covers the order within a frame and shows that a system joins each phase whose interface it
// implements. "both" is counted for frame and physics, and the two LongSystems for the phases
// before and after the update.
TEST_F(MasterSystemTest, PhasesRunTheirSystemsInRosterOrder) {
    MasterSystem master(
        &state,
        Roster(std::make_unique<LongSystem>("quick", &log, 0), std::make_unique<FrameSystem>("frame", &log),
               std::make_unique<LoggingSystem>("idle", &log), std::make_unique<BothSystem>("both", &log),
               std::make_unique<LateSystem>("late", &log), std::make_unique<PhysicsSystem>("physics", &log),
               std::make_unique<LongSystem>("slow", &log, 3)));
    EXPECT_EQ(master.updateSystemCount(), 2);
    EXPECT_EQ(master.fixedUpdateSystemCount(), 2);
    EXPECT_EQ(master.longPreUpdateNumbers(), 2);
    EXPECT_EQ(master.longUpdateNumbers(), 2);

    log.clear();
    master.OnUpdate(0.5f);
    // Both long systems start before any step is made. "quick" needs no steps, while "slow" counts
    // down from 3 to 0. Frame updates run only after that, and the post phase follows the same
    // pattern.
    EXPECT_EQ(log, (Log{"quick pre start", "slow pre start", "slow pre step", "slow pre step",
                        "slow pre step", "frame update 0.500000", "both update", "quick post start",
                        "slow post start", "slow post step", "slow post step", "slow post step"}));
    log.clear();
    master.OnFixedUpdate(0.02f);
    EXPECT_EQ(log, (Log{"both fixed", "physics fixed 0.020000"}));

    // The idle and late systems were set up and initialized, and never ticked.
    log.clear();
    master.Initialize();
    // Seven systems give one initialize line each, in roster order.
    EXPECT_EQ(log.size(), 7u);
    EXPECT_EQ(log[2], "idle initialize");
    EXPECT_EQ(log[4], "late initialize");
}

TEST_F(MasterSystemTest, AddAndRemoveChangeTheRosterAndTheFrameAndPhysicsPhases) {
    MasterSystem master(&state, Roster(std::make_unique<BothSystem>("both", &log),
                                       std::make_unique<FrameSystem>("frame", &log)));
    auto* added = static_cast<BothSystem*>(master.AddSystem(std::make_unique<BothSystem>("added", &log)));
    EXPECT_EQ(master.systemsCount(), 3);
    // The cast selects the IUpdateSystem base of the object, the pointer type that the phase list
    // stores.
    EXPECT_EQ(master.updateSystems().back(), static_cast<IUpdateSystem*>(added));
    EXPECT_EQ(master.fixedUpdateSystemCount(), 1) << "a system with both phases joins the frame phase only";
    EXPECT_EQ(added->gameEvent, nullptr) << "the caller hands over the references";

    log.clear();
    master.OnUpdate(0.1f);
    master.OnFixedUpdate(0.02f);
    EXPECT_EQ(log, (Log{"both update", "frame update 0.100000", "added update", "both fixed"}));

    // The caller wires the added system; its handler stays after removal.
    added->gameEvent = master.gameEvent();
    added->entityManager = master.entityManager();
    // Both references must be set before this call: SetupEvents subscribes through gameEvent, and
    // the handler later reads entityManager.
    added->SetupEvents();
    // The pointer is fetched before anything is removed, while index 0 still means "both".
    AGameSystem* both = master.GetSystem(0);
    master.RemoveSystem(both);
    master.RemoveSystem(added);
    EXPECT_EQ(master.systemsCount(), 1);
    EXPECT_EQ(master.updateSystemCount(), 1);
    // Only "both" was in the physics phase, so removing it takes the count from 1 to 0.
    EXPECT_EQ(master.fixedUpdateSystemCount(), 0);
    log.clear();
    master.OnUpdate(0.1f);
    master.OnFixedUpdate(0.02f);
    master.gameEvent()->onSpawnedEntity(MakeEntity(scene.CreateObject("late"), Records(Record<Alpha>(3))));
    // "frame" alone is still ticked, but all three handlers answer the event in the order they
    // subscribed. The removed systems must therefore still exist, since their handlers log through
    // them.
    EXPECT_EQ(log, (Log{"frame update 0.100000", "both saw 3 with 1 in chunk", "frame saw 3 with 1 in chunk",
                        "added saw 3 with 1 in chunk"}));
}

TEST_F(MasterSystemTest, TeardownDestroysSystemsInOrderAndEmptiesTheChunks) {
    auto master =
        std::make_unique<MasterSystem>(&state, Roster(std::make_unique<FrameSystem>("frame", &log),
                                                      std::make_unique<LongSystem>("long", &log, 1),
                                                      std::make_unique<PhysicsSystem>("physics", &log)));
    // Puts one entity in the chunk, so that the count of 0 after teardown means something.
    master->gameEvent()->onSpawnedEntity(MakeEntity(scene.CreateObject("e"), Records(Record<Alpha>(1))));
    // Teardown leaves the master's bus pointer null, so the manager is fetched beforehand. It is
    // still readable after Destructor, and the pointer is not used once the master is reset.
    EntityManager* manager = master->entityManager();
    log.clear();
    master->Destructor();
    EXPECT_EQ(log, (Log{"frame destroy", "long destroy", "physics destroy"}));
    EXPECT_EQ(manager->GetEntityNumbers<AlphaGroup>(), 0);
    EXPECT_EQ(master->gameEvent(), nullptr);
    EXPECT_EQ(master->gameFunction(), nullptr);
    log.clear();
    // Ticking a master after teardown must be harmless: no system is called and nothing is logged.
    master->OnUpdate(0.1f);
    master->OnFixedUpdate(0.02f);
    EXPECT_TRUE(log.empty());
    // Ordinary destruction must also work after an explicit Destructor call.
    master.reset();
}

// A pre-update that never reports being finished must abort with a message instead of looping
// forever. EXPECT_DEATH runs the call in a child process, so the master in this process never
// enters the loop and is destroyed normally.
TEST_F(MasterSystemTest, ALongUpdateThatNeverFinishesFailsLoudly) {
    class Stuck : public AGameSystem, public IPreUpdateSystem {
    public:
        void StartPreUpdate() override {}
        void OnPreUpdate(float) override {}
        bool IsFinishedPreUpdate() override { return false; }
    };
    MasterSystem master(&state, Roster(std::make_unique<Stuck>()));
    EXPECT_DEATH(master.OnUpdate(0.1f), "long pre-update did not finish");
}
