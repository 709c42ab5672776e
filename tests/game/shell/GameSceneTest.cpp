// The real game scene, loaded and run headless as the app does.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/haptics/HapticsSystem.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/GameMainUpdater.hpp"
#include "framework/systems/IFixedUpdateSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/LevelManagerSystem.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/SowablePointsGeneratorSystem.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/shell/AutoSaveSystem.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/VirtualPadUISystem.hpp"
#include "game/vehicles/CameraSystem.hpp"
#include "game/vehicles/CarAppearanceSystem.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "game/vehicles/CarMovementVFXSystem.hpp"
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"
#include "game/vehicles/CarSwitchBumperSystem.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::Log;

namespace {

// A first start: the fresh record with the first level's own record, which
// the level manager adds when it binds the save (one plot bought, no tutorial yet).
constexpr const char* FRESH_TEXT =
    R"({"gameData":{"currentLevelIndex":0,"currentMoney":0},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":0.0,)"
    R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}]})";
// Both expected log lines are built from FRESH_TEXT, so the tests compare the whole line, colour
// tag and line break included. A new field in the record is entered once, in FRESH_TEXT, and both
// lines follow.
const std::string SAVED = std::string("<color=#51ff47>Saved to: GameSave</color>\n") + FRESH_TEXT;
const std::string LOADED = std::string("<color=#51ff47>Loaded from: GameSave</color>\n") + FRESH_TEXT;

// The backend belongs to the fixture and the engines are locals of the test bodies, so an engine
// is gone before the backend it was made with. Two engines started in one test share the same
// store, which is how a second run finds the first one's save.
class GameSceneTest : public PlomaTest::GameStoreFixture {
protected:
    // Uses EXPECT and not ASSERT because gtest's ASSERT macros return without a value and so fit
    // only void functions. After a failed load the engine is still returned, with the load error
    // in the test's output.
    std::unique_ptr<Halden::Engine> StartGame() {
        std::unique_ptr<Halden::Engine> engine = MakeEngine(backend);
        EXPECT_TRUE(engine->LoadScene("GameScene")) << engine->lastLoadError();
        return engine;
    }

    // Searched for again at each call, because a reload replaces the scene: a manager or an
    // overlay kept from before would belong to the old one.
    static Ploma::GameManager* ManagerOf(Halden::Engine& engine) {
        return engine.scene()->Find("Game")->GetComponent<Ploma::GameManager>();
    }
    static Halden::CanvasGroup* OverlayOf(Halden::Engine& engine) {
        return engine.scene()->Find("FadeLayer")->GetComponent<Halden::CanvasGroup>();
    }

    Halden::HeadlessBackend backend;
};

}  // namespace

TEST_F(GameSceneTest, FirstRunSavesTheFreshRecordAndTheNextRunReadsItBack) {
    {
        std::unique_ptr<Halden::Engine> engine = StartGame();
        // At 60 frames a second 400 frames are about 6.7 s, enough to pass the 5 s after which the
        // record is expected in the store.
        backend.RunFrames(*engine, 400);
        EXPECT_TRUE(ManagerOf(*engine)->runtime->updater->enabled());
        EXPECT_FALSE(OverlayOf(*engine)->sceneObject()->activeSelf());
        EXPECT_EQ(store.GetString("GameSave").value, FRESH_TEXT) << "saved silently after more than 5 s";
        // The save during play must leave no message. That makes the check after this block
        // meaningful: the one line found there can come only from the engine's end.
        EXPECT_TRUE(log.Texts(Log::Level::Message).empty());
    }
    // The closing brace above destroyed the engine, and exactly one save line must have come of
    // it.
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{SAVED});
    EXPECT_EQ(store.GetString("GameSave").value, FRESH_TEXT);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty());

    // Without this the first run's save line would still head the list, and the comparison with
    // LOADED alone would fail.
    log.Clear();
    {
        std::unique_ptr<Halden::Engine> engine = StartGame();
        backend.RunFrames(*engine, 30);
        EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{LOADED});
    }
}

TEST_F(GameSceneTest, ReloadFadesOutSavesAndStartsAFreshScene) {
    std::unique_ptr<Halden::Engine> engine = StartGame();
    backend.RunFrames(*engine, 60);
    // Kept as an address to compare with. Once the scene has been replaced nothing may be read
    // through it.
    Halden::Scene* first = engine->scene();
    ASSERT_TRUE(ManagerOf(*engine)->runtime->updater->enabled());

    ManagerOf(*engine)->Reload();
    float previous = 0.0f;
    // The scene goes some frames after Reload returns, so the loop steps frame by frame and gives
    // up after 60. The alpha is read before the frame is run: if it reads 1.0 and the next frame
    // swaps the scene, the loop ends with 1.0 in previous, and the new scene's overlay never gets
    // into it.
    for (int frame = 0; frame < 60 && engine->scene() == first; ++frame) {
        Halden::CanvasGroup* overlay = OverlayOf(*engine);
        // Holds on the first pass too, before any frame has run, so Reload itself has to switch
        // the overlay on.
        EXPECT_TRUE(overlay->sceneObject()->activeSelf());
        // Equal values pass, since the first reading may still be 0 against the starting 0. A fall
        // in alpha fails, as the old scene would show through again.
        EXPECT_GE(overlay->alpha, previous);
        previous = overlay->alpha;
        backend.RunFrames(*engine, 1);
    }
    // An ASSERT, because the checks below speak of the new scene and would mean nothing on the old
    // one.
    ASSERT_NE(engine->scene(), first) << "the scene was replaced";
    EXPECT_EQ(previous, 1.0f) << "fully covered before the old scene went";
    // The old scene's save must be written by now, while the new scene's load is not yet logged;
    // that line is awaited after the next 60 frames.
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{SAVED});
    EXPECT_EQ(OverlayOf(*engine)->alpha, 1.0f) << "the new scene starts covered";

    backend.RunFrames(*engine, 60);
    // The extra parentheses keep the comma between the braces from being taken as one between
    // macro arguments. The order in the list matters: save first, then load.
    EXPECT_EQ(log.Texts(Log::Level::Message), (std::vector<std::string>{SAVED, LOADED}));
    EXPECT_FALSE(OverlayOf(*engine)->sceneObject()->activeSelf());
    EXPECT_TRUE(ManagerOf(*engine)->runtime->updater->enabled());
}

namespace {

// The game's roster, in the order of set-up steps, handlers and phases:
// a system's place and its phase ("frame", "physics" or none).
struct RosterEntry {
    const char* name;
    // Compared as plain text, so a misspelt phase such as "Frame" would count as no phase at all.
    const char* phase;
};
constexpr RosterEntry ROSTER[] = {
    {"PoolSystem", "frame"},  // makes the copies reserved at set-up
    {"TouchSystem", "frame"},
    {"VirtualPadUISystem", ""},
    {"PlayerSettingsSystem", ""},
    {"HapticsSystem", ""},
    {"LevelManagerSystem", ""},
    {"TutorialSystem", "frame"},
    {"AutoSaveSystem", "frame"},
    {"CarMovementSystem", "physics"},
    {"CarMovementVFXSystem", ""},
    {"CarSwitchBumperSystem", ""},
    {"CarSwitchAreaBumpSystem", ""},
    {"CarAppearanceSystem", ""},
    {"UpgradeSystem", ""},
    {"UpgradeUISystem", ""},
    {"UpgradeButtonSystem", ""},
    {"CropSystem", ""},
    {"CropMotionSystem", "frame"},
    {"CropMotionAffectorSystem", ""},
    {"CropGrowSystem", "frame"},
    {"CropVFXSystem", ""},
    {"CropperSystem", ""},
    {"CropperAnimationSystem", ""},
    {"CropperVFXSystem", ""},
    {"SowerPointSystem", ""},
    {"SowerAnimationSystem", ""},
    {"PlotBorderSystem", ""},
    {"SowablePointsSystem", "frame"},
    {"SowablePointsGeneratorSystem", ""},
    {"PlotBuyerSystem", "frame"},
    {"TrailerContainerSystem", "frame"},
    {"TrailerOwnerSystem", ""},
    {"TrailerCrateSystem", ""},
    {"HarvestCollectorSystem", ""},
    {"MoneyContainerSystem", "frame"},
    {"HarvestSellUISystem", "frame"},
    {"HaldenEventSystem", "frame"},
    {"SuicideSystem", "frame"},
    {"DebugCanvasSystem", ""},
    {"FieldSaveSystem", "frame"},
    {"CameraSystem", "frame"},
};

// Takes the object's dynamic type, turns its mangled name into a readable one and drops the
// namespaces: in a name like "Ploma::CameraSystem" the last "::" is at 5, so the text from 7 on,
// "CameraSystem", is returned. If demangling fails, the raw name is used instead.
std::string ShortTypeName(const Orvane::AGameSystem& system) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(system).name();
    // __cxa_demangle allocates its result with malloc and leaves it to the caller, so it is freed
    // here, after the copy into name. On failure the pointer is null, which free accepts.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// Every system of the table and no other, each at the table's place and in
// its phase: a system dropped, added or moved fails here.
TEST_F(GameSceneTest, TheRosterKeepsTheOrderAndPhasesOfTheTable) {
    std::unique_ptr<Halden::Engine> engine = StartGame();
    backend.RunFrames(*engine, 30);
    const Orvane::MasterSystem* master = ManagerOf(*engine)->runtime->masterSystem.get();
    ASSERT_NE(master, nullptr);

    // Has to stop the test on a mismatch, as the loop below indexes ROSTER by the master's count.
    ASSERT_EQ(master->systemsCount(), static_cast<std::int32_t>(std::size(ROSTER)));
    for (std::int32_t i = 0; i < master->systemsCount(); ++i) {
        const Orvane::AGameSystem* system = master->GetSystem(i);
        const std::string name = ShortTypeName(*system);
        SCOPED_TRACE("roster place " + std::to_string(i) + ": " + name);
        const RosterEntry* entry = &ROSTER[i];
        // Stops at the first wrong place: one system added or dropped shifts all those after it,
        // and their failures would tell nothing new.
        ASSERT_EQ(name, entry->name);

        const auto& frame = master->updateSystems();
        const auto& physics = master->fixedUpdateSystems();
        // Both sides are compared as AGameSystem pointers, since pointers to different bases of
        // one object may hold different addresses.
        const bool inFrame = std::any_of(frame.begin(), frame.end(), [&](auto* s) {
            return dynamic_cast<const Orvane::AGameSystem*>(s) == system;
        });
        const bool inPhysics = std::any_of(physics.begin(), physics.end(), [&](auto* s) {
            return dynamic_cast<const Orvane::AGameSystem*>(s) == system;
        });
        // Both lists are checked for each system, so one that runs in its right phase and in the
        // other as well still fails.
        EXPECT_EQ(inFrame, std::string(entry->phase) == "frame");
        EXPECT_EQ(inPhysics, std::string(entry->phase) == "physics");
    }
}
