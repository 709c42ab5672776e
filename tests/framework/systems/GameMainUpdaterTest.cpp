/*
 * Drives a GameMainUpdater through engine ticks to show when it forwards the fixed and frame
 * phases to a MasterSystem. The updater starts disabled, and Run hands it the master and sets it
 * going. A recording system writes each call to a journal, which shows both the order of the
 * phases and the delta times.
 */
#include "framework/systems/GameMainUpdater.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IFixedUpdateSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

namespace {

class PhaseRecorder : public Orvane::AGameSystem,
                      public Orvane::IUpdateSystem,
                      public Orvane::IFixedUpdateSystem {
public:
    // The journal is borrowed, so it must outlive the system. The test declares it before the
    // master for that reason.
    explicit PhaseRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnUpdate(float dt) override { journal_->push_back("update " + std::to_string(dt)); }
    void OnFixedUpdate(float dt) override { journal_->push_back("fixed " + std::to_string(dt)); }

private:
    std::vector<std::string>* journal_;
};

}  // namespace

TEST(GameMainUpdater, RunsNothingUntilItHasAMasterSystemThenBothPhases) {
    PlomaTest::UseTestRegistry();
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Orvane::AGameSystem>> roster;
    roster.push_back(std::make_unique<PhaseRecorder>(&journal));
    // The master is declared before the engine, so the engine and its updater are destroyed while
    // the master still exists.
    Orvane::MasterSystem master(nullptr, std::move(roster));

    Halden::Engine engine;
    engine.SetScene(std::make_unique<Halden::Scene>("Test"));
    auto* updater = engine.scene()->CreateObject("Game")->AddComponent<Orvane::GameMainUpdater>();
    EXPECT_FALSE(updater->enabled());
    // This frame covers two fixed steps of 0.02 s, but the disabled updater passes neither them
    // nor the frame phase on.
    engine.Tick(0.05f);
    EXPECT_TRUE(journal.empty());

    updater->Run(&master);
    engine.Tick(0.05f);
    // With the 0.01 s left over from the first frame, three steps come before the frame phase.
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed 0.020000", "fixed 0.020000", "fixed 0.020000",
                                                 "update 0.050000"}));
}
