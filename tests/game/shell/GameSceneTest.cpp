// The real game scene, loaded and run headless as the app does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/haptics/HapticsSystem.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/services/touch/TouchSystem.hpp"
#include "framework/systems/GameMainUpdater.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/economy/LevelManagerSystem.hpp"
#include "game/field/CropGrowSystem.hpp"
#include "game/field/CropMotionAffectorSystem.hpp"
#include "game/field/CropMotionSystem.hpp"
#include "game/field/CropSystem.hpp"
#include "game/field/CropVFXSystem.hpp"
#include "game/field/CropperAnimationSystem.hpp"
#include "game/field/CropperSystem.hpp"
#include "game/field/CropperVFXSystem.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/SowablePointsGeneratorSystem.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/field/SowerAnimationSystem.hpp"
#include "game/field/SowerPointSystem.hpp"
#include "game/guidance/DebugCanvasSystem.hpp"
#include "game/guidance/HaldenEventSystem.hpp"
#include "game/guidance/SuicideSystem.hpp"
#include "game/shell/AutoSaveSystem.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/VirtualPadUISystem.hpp"
#include "game/vehicles/CameraSystem.hpp"
#include "game/vehicles/CarAppearanceSystem.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "game/vehicles/CarMovementVFXSystem.hpp"
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"
#include "game/vehicles/CarSwitchBumperSystem.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/CanvasGroup.hpp"

using Halden::Log;
using Orvane::Singleton;

namespace {

// A first start: the fresh record with the first level's own record, which
// the level manager adds when it binds the save (one plot bought, no tutorial yet).
constexpr const char* FRESH_TEXT =
    R"({"gameData":{"currentLevelIndex":0,"currentMoney":0},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":0.0,)"
    R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}]})";
const std::string SAVED = std::string("<color=#51ff47>Saved to: GameSave</color>\n") + FRESH_TEXT;
const std::string LOADED = std::string("<color=#51ff47>Loaded from: GameSave</color>\n") + FRESH_TEXT;

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ploma::InstallGameTypes();
        Singleton::instance.reset();
        Singleton::SetStore(&store);
        Singleton::SetAssetStore(&assets);
    }
    void TearDown() override {
        Singleton::SetStore(nullptr);
        Singleton::SetAssetStore(nullptr);
        Singleton::instance.reset();
    }

    std::unique_ptr<Halden::Engine> StartGame() {
        auto engine = std::make_unique<Halden::Engine>();
        engine->SetSceneFactory(
            [this](const std::string& name) { return Halden::SceneLoader(assets).Load(name); });
        EXPECT_TRUE(engine->LoadScene("GameScene")) << engine->lastLoadError();
        return engine;
    }

    static Ploma::GameManager* ManagerOf(Halden::Engine& engine) {
        return engine.scene()->Find("Game")->GetComponent<Ploma::GameManager>();
    }
    static Halden::CanvasGroup* OverlayOf(Halden::Engine& engine) {
        return engine.scene()->Find("FadeLayer")->GetComponent<Halden::CanvasGroup>();
    }

    Halden::MemoryPreferencesStore store;
    Halden::AssetStore assets{PLOMA_SOURCE_DIR "/assets"};
    Log::Capture log;
};

}  // namespace

TEST_F(GameSceneTest, FirstRunSavesTheFreshRecordAndTheNextRunReadsItBack) {
    {
        std::unique_ptr<Halden::Engine> engine = StartGame();
        Halden::HeadlessBackend backend(*engine);
        backend.RunFrames(400);
        EXPECT_TRUE(ManagerOf(*engine)->updater->enabled());
        EXPECT_FALSE(OverlayOf(*engine)->sceneObject()->activeSelf());
        EXPECT_EQ(store.GetString("GameSave").value, FRESH_TEXT) << "saved silently after more than 5 s";
        EXPECT_TRUE(log.Texts(Log::Level::Message).empty());
    }
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{SAVED});
    EXPECT_EQ(store.GetString("GameSave").value, FRESH_TEXT);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty());

    log.Clear();
    {
        std::unique_ptr<Halden::Engine> engine = StartGame();
        Halden::HeadlessBackend backend(*engine);
        backend.RunFrames(30);
        EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{LOADED});
    }
}

TEST_F(GameSceneTest, ReloadFadesOutSavesAndStartsAFreshScene) {
    std::unique_ptr<Halden::Engine> engine = StartGame();
    Halden::HeadlessBackend backend(*engine);
    backend.RunFrames(60);
    Halden::Scene* first = engine->scene();
    ASSERT_TRUE(ManagerOf(*engine)->updater->enabled());

    ManagerOf(*engine)->Reload();
    float previous = 0.0f;
    for (int frame = 0; frame < 60 && engine->scene() == first; ++frame) {
        Halden::CanvasGroup* overlay = OverlayOf(*engine);
        EXPECT_TRUE(overlay->sceneObject()->activeSelf());
        EXPECT_GE(overlay->alpha, previous);
        previous = overlay->alpha;
        backend.RunFrames(1);
    }
    ASSERT_NE(engine->scene(), first) << "the scene was replaced";
    EXPECT_EQ(previous, 1.0f) << "fully covered before the old scene went";
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{SAVED});
    EXPECT_EQ(OverlayOf(*engine)->alpha, 1.0f) << "the new scene starts covered";

    backend.RunFrames(60);
    EXPECT_EQ(log.Texts(Log::Level::Message), (std::vector<std::string>{SAVED, LOADED}));
    EXPECT_FALSE(OverlayOf(*engine)->sceneObject()->activeSelf());
    EXPECT_TRUE(ManagerOf(*engine)->updater->enabled());
}

namespace {

// The systems that exist so far, in their places of the roster: set-up
// steps, bus handlers and phases all follow this order.
TEST_F(GameSceneTest, TheRosterKeepsItsOrder) {
    std::unique_ptr<Halden::Engine> engine = StartGame();
    Halden::HeadlessBackend backend(*engine);
    backend.RunFrames(30);
    const Orvane::MasterSystem& master = *ManagerOf(*engine)->masterSystem;
    const std::vector<std::type_index> roster = {
        typeid(Orvane::PoolSystem),
        typeid(Orvane::TouchSystem),
        typeid(Ploma::VirtualPadUISystem),
        typeid(Orvane::HapticsSystem),
        typeid(Ploma::LevelManagerSystem),
        typeid(Ploma::AutoSaveSystem),
        typeid(Ploma::CarMovementSystem),
        typeid(Ploma::CarMovementVFXSystem),
        typeid(Ploma::CarSwitchBumperSystem),
        typeid(Ploma::CarSwitchAreaBumpSystem),
        typeid(Ploma::CarAppearanceSystem),
        typeid(Ploma::CropSystem),
        typeid(Ploma::CropMotionSystem),
        typeid(Ploma::CropMotionAffectorSystem),
        typeid(Ploma::CropGrowSystem),
        typeid(Ploma::CropVFXSystem),
        typeid(Ploma::CropperSystem),
        typeid(Ploma::CropperAnimationSystem),
        typeid(Ploma::CropperVFXSystem),
        typeid(Ploma::SowerPointSystem),
        typeid(Ploma::SowerAnimationSystem),
        typeid(Ploma::PlotBorderSystem),
        typeid(Ploma::SowablePointsSystem),
        typeid(Ploma::SowablePointsGeneratorSystem),
        typeid(Ploma::HarvestCollectorSystem),
        typeid(Ploma::HaldenEventSystem),
        typeid(Ploma::SuicideSystem),
        typeid(Ploma::DebugCanvasSystem),
        typeid(Ploma::CameraSystem),
    };
    ASSERT_EQ(master.systemsCount(), static_cast<std::int32_t>(roster.size()));
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const Orvane::AGameSystem& system = *master.GetSystem(static_cast<std::int32_t>(i));
        EXPECT_EQ(std::type_index(typeid(system)), roster[i]) << "place " << i;
    }
}

}  // namespace
