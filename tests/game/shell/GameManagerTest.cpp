/*
 * Checks the game manager from its creation to the end of its scene: which holders it gathers, the
 * order of its start-up, how it answers for the player's vehicles and when it saves. The fixture
 * builds a scene inside an engine. AddManager fills in the manager's fields and hands its object
 * to the scene, which sets the start-up going, and RunUntil ticks the engine because the start-up
 * spreads over frames. For the order test a probe system joins the roster and writes what it sees
 * to a journal that the test owns.
 */
#include "game/shell/GameManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/GameMainUpdater.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/PlotPrice.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::Log;
using Halden::SceneObject;
using Orvane::EntityComponent;
using Orvane::Singleton;
using Ploma::GameManager;

namespace {

using Journal = std::vector<std::string>;

// Appended to the roster: notes what the start-up has done by the time each
// of its steps reaches a system.
class ProbeSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    ProbeSystem(Journal* journal, std::vector<EntityComponent*> holders, Halden::CanvasGroup* overlay)
        : journal_(journal), overlay_(overlay) {
        // A single holder without an owner is enough to turn the entry into "before conversion".
        bool converted = true;
        for (EntityComponent* holder : holders) {
            converted = converted && holder->owner() != nullptr;
        }
        journal_->push_back(converted ? "constructed after conversion" : "constructed before conversion");
    }
    void SetupEvents() override {
        journal_->push_back("set up");
        // Subscribed during set-up, so an entity announced earlier than that would be missing from
        // the journal.
        gameEvent->onSpawnedEntity.Subscribe([this](Orvane::Entity* entity) {
            journal_->push_back("announced " + entity->sceneObject->name() + Answered());
        });
    }
    void Initialize() override { journal_->push_back("initialized" + Answered()); }
    void OnUpdate(float) override {
        // Only the first update is noted. Later frames add nothing, so that entry stays the last
        // one and the test can wait for it.
        if (!updated_) {
            updated_ = true;
            // Gone means both switched off and fully clear; either one alone still counts as
            // showing.
            const bool hidden = !overlay_->sceneObject()->activeSelf() && overlay_->alpha == 0.0f;
            journal_->push_back(hidden ? "first frame, overlay gone" : "first frame, overlay showing");
        }
    }

private:
    // Read at the moment of each entry, so the journal shows between which steps the manager
    // begins to answer.
    std::string Answered() const {
        return gameEvent->GetPlayerTractor.IsAnswered() ? ", answered" : ", unanswered";
    }

    Journal* journal_;
    Halden::CanvasGroup* overlay_;
    bool updated_ = false;
};

// The probe's arguments are plain fields because the manager is default-constructed by
// AddComponent; they have to be set through AddManager's configure, before the start-up calls
// MakeRoster.
class ProbeManager : public GameManager {
public:
    Journal* journal = nullptr;
    std::vector<EntityComponent*> holders;
    Halden::CanvasGroup* overlay = nullptr;

protected:
    std::vector<std::unique_ptr<Orvane::AGameSystem>> MakeRoster() override {
        // The base roster is kept whole, so the journal describes the start-up with the game's own
        // systems in it.
        auto roster = GameManager::MakeRoster();
        roster.push_back(std::make_unique<ProbeSystem>(journal, holders, overlay));
        return roster;
    }
};

// A small game scene: an overlay, a single holder, and two parents
//   A (holder) -> A1 (holder), A2 -> G (holder, a grandchild)
//   B          -> B1 (holder)
// The fixture's log takes the teardown's save line.
class GameManagerTest : public PlomaTest::GameStoreFixture {
protected:
    void SetUp() override {
        // Goes first, since the assets looked up further down come from the fixture.
        GameStoreFixture::SetUp();
        engine.SetScene(std::make_unique<Halden::Scene>("Test"));
        Halden::Scene& scene = *engine.scene();

        SceneObject* overlayObject = scene.CreateObject("FadeLayer");
        overlay = overlayObject->AddComponent<Halden::CanvasGroup>();
        // Starts clear and switched off, so a covered screen after AddManager can only be the
        // manager's work.
        overlay->alpha = 0.0f;
        overlayObject->SetActive(false);
        fadeLayer = overlayObject->AddComponent<Orvane::FadeLayer>();
        fadeLayer->canvasGroup = overlay;

        single = Holder(scene.CreateObject("Single"));
        a = scene.CreateObject("A");
        Holder(a);
        a1 = Holder(scene.CreateObject("A1", &a->transform()));
        // A2 has no holder of its own; it is there to put G one level too deep to be gathered.
        SceneObject* a2 = scene.CreateObject("A2", &a->transform());
        grandchild = Holder(scene.CreateObject("G", &a2->transform()));
        b = scene.CreateObject("B");
        b1 = Holder(scene.CreateObject("B1", &b->transform()));
        pad = scene.CreateObject("VirtualPad")->AddComponent<Ploma::VirtualPadUI>();
        pad->paddleImage = Image(scene.CreateObject("Paddle", &pad->sceneObject()->transform()));
        pad->stickImage = Image(scene.CreateObject("Stick", &pad->paddleImage->sceneObject()->transform()));
        rig = Holder(scene.CreateObject("Rig"));
        // The parents every game scene has for planted crops and spawned effects.
        scene.CreateObject("Crop_Parent");
        scene.CreateObject("VFX_Parent");
        rig->components.push_back(std::make_unique<Ploma::CameraComponent>());

        // The level manager and an empty field (cells without plots).
        SceneObject* plots = scene.CreateObject("Plots");
        auto* arranger = plots->AddComponent<Ploma::PositionsArranger>();
        arranger->col = 1;
        field = Holder(scene.CreateObject("Field"));
        auto generator = std::make_unique<Ploma::SowablePointsGeneratorComponent>();
        generator->gameData = assets.Find<Ploma::GameData>("GameData");
        generator->plotPrice = assets.Find<Ploma::PlotPrice>("PlotPrice");
        generator->groupsParent = arranger;
        // One empty entry, because a generator must name at least one plot kind, as the loading
        // test in PositionsArrangerTest.cpp shows.
        generator->buyablePlots.resize(1);
        field->components.push_back(std::move(generator));
        levelManager = Holder(scene.CreateObject("LevelManager"));
        auto level = std::make_unique<Ploma::LevelManagerComponent>();
        level->gameData = assets.Find<Ploma::GameData>("GameData");
        level->harvestStat = assets.Find<Ploma::HarvestStat>("HarvestStat");
        level->movementStat = assets.Find<Ploma::MovementStat>("MovementStat");
        // The level manager refers to the field's holder, so the field has to be built before it.
        level->sowablePointsGenerator = field;
        level->topBorder = &scene.CreateObject("TopBorder")->transform();
        level->ground = &scene.CreateObject("Ground")->transform();
        levelManager->components.push_back(std::move(level));
    }
    void TearDown() override {
        // Ending the scene destroys the manager, which can still save and log, so it has to happen
        // before the fixture is taken down.
        engine.SetScene(nullptr);
        GameStoreFixture::TearDown();
    }

    static EntityComponent* Holder(SceneObject* object) { return object->AddComponent<EntityComponent>(); }
    static Halden::UiImage* Image(SceneObject* object) {
        object->AddComponent<Halden::RectTransform>();
        return object->AddComponent<Halden::UiImage>();
    }

    // Adds the manager's object; its Awake runs with the fields already set.
    template <class M = GameManager>
    M* AddManager(const std::function<void(M&)>& configure = {}) {
        // Built outside the scene, so Awake waits for Adopt and sees the fields set in between.
        // The scene then owns the same object, and the returned pointer stays good as long as the
        // object lives there.
        auto root = std::make_unique<SceneObject>("Game");
        M* manager = root->AddComponent<M>();
        manager->fadeLayer = fadeLayer;
        manager->tractorCropper = single;
        manager->playerTractor = a1;
        manager->cameraComponent = rig;
        manager->levelManagerComponent = levelManager;
        manager->sowablePointsGeneratorComponent = field;
        manager->_virtualPad = pad;
        manager->singleComponents = {&a->transform(), &b->transform()};
        // Runs after the defaults above, so a test can replace them as well as fill in fields of
        // its own manager type.
        if (configure) {
            configure(*manager);
        }
        engine.scene()->Adopt(std::move(root));
        return manager;
    }

    void RunUntil(const std::function<bool()>& done) {
        // At most 200 frames, about 3.3 s of game time, so a start-up that gets stuck fails the
        // test instead of hanging it.
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            engine.Tick(1.0f / 60.0f);
        }
        // A failure here leaves only this helper and the calling test goes on. The condition is
        // asked once more, so it must have no side effects.
        ASSERT_TRUE(done());
    }

    Halden::Engine engine;
    Halden::CanvasGroup* overlay = nullptr;
    Orvane::FadeLayer* fadeLayer = nullptr;
    EntityComponent* single = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    EntityComponent* a1 = nullptr;
    EntityComponent* b1 = nullptr;
    EntityComponent* grandchild = nullptr;
    EntityComponent* rig = nullptr;
    EntityComponent* levelManager = nullptr;
    EntityComponent* field = nullptr;
    Ploma::VirtualPadUI* pad = nullptr;  // the camera follows the player's vehicle
};

std::vector<std::string> Names(const std::vector<EntityComponent*>& holders) {
    std::vector<std::string> names;
    for (EntityComponent* holder : holders) {
        names.push_back(holder->sceneObject()->name());
    }
    return names;
}

}  // namespace

TEST_F(GameManagerTest, GathersParentsAndTheirChildrenUpToTheFirstEmptyEntry) {
    struct Case {
        std::vector<Halden::Transform*> parents;
        std::vector<std::string> gathered;
    };
    Halden::Transform* A = &a->transform();
    Halden::Transform* B = &b->transform();
    // A carries a holder and is listed before its child, while B has none and adds only B1. An
    // empty entry ends the gathering rather than being skipped: B after it is left out, and an
    // empty first entry gives nothing. G is absent throughout.
    const Case cases[] = {
        {{A, B}, {"A", "A1", "B1"}},
        {{B, A}, {"B1", "A", "A1"}},
        {{A, nullptr, B}, {"A", "A1"}},
        {{nullptr, A}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(GameManager::GetEntityComponents(c.parents)), c.gathered);
    }
    // This variant leaves out the parent's own holder and, like the other, does not go down to G.
    EXPECT_EQ(Names(GameManager::GetEntityComponentsFromChildren(A)), std::vector<std::string>{"A1"});
}

TEST_F(GameManagerTest, StartUpRunsItsStepsInOrder) {
    // The probe writes here through a pointer, so the engine must not tick once the test body has
    // ended.
    Journal journal;
    ProbeManager* manager = AddManager<ProbeManager>([&](ProbeManager& m) {
        m.journal = &journal;
        m.holders = {single, a1, b1};
        m.overlay = overlay;
    });
    // On creation: the driver is there but off, and the screen is covered.
    ASSERT_NE(manager->runtime->updater, nullptr);
    EXPECT_FALSE(manager->runtime->updater->enabled());
    EXPECT_TRUE(fadeLayer->sceneObject()->activeSelf());
    EXPECT_EQ(overlay->alpha, 1.0f);

    RunUntil([&] { return !journal.empty() && journal.back().starts_with("first frame"); });
    // The holders named in the manager's own fields come first, then those gathered from the
    // parents. A1 is also the player's tractor but is announced once, among the gathered. The
    // tractor is answered only after the last announcement, so a system may ask for it in
    // Initialize but not while entities are being announced.
    EXPECT_EQ(journal, (Journal{
                           "constructed after conversion",
                           "set up",
                           "announced Single, unanswered",
                           "announced Rig, unanswered",
                           "announced LevelManager, unanswered",
                           "announced Field, unanswered",
                           "announced A, unanswered",
                           "announced A1, unanswered",
                           "announced B1, unanswered",
                           "initialized, answered",
                           "first frame, overlay gone",
                       }));
    EXPECT_EQ(grandchild->owner(), nullptr) << "a grandchild of a parent is not gathered";
}

TEST_F(GameManagerTest, AnswersThePlayersVehiclesAndFollowsASwitch) {
    GameManager* manager = AddManager();
    // Waits for the whole start-up, since the master system and its bus, read next, are made along
    // the way.
    RunUntil([&] { return manager->runtime->updater->enabled(); });
    Orvane::GameEvent& bus = *manager->runtime->masterSystem->gameEvent();
    EXPECT_EQ(bus.GetPlayerTractor(), a1->owner());
    EXPECT_EQ(bus.GetTractorCropper(), single->owner());
    // Takes a holder, while the question is answered with that holder's entity; the answer has to
    // follow the switch at once, without a frame in between.
    bus.SetPlayerTractor(b1);
    EXPECT_EQ(bus.GetPlayerTractor(), b1->owner());
}

TEST_F(GameManagerTest, SavesWithTheLogLineWhenItsObjectIsDestroyed) {
    GameManager* manager = AddManager();
    RunUntil([&] { return manager->runtime->updater->enabled(); });
    // Changed after the start-up, which reads the stored progress, so the 40 can reach the store
    // only through the save on destruction.
    Singleton::instance->saveData.gameData.currentMoney = 40;
    const std::string text = Singleton::instance->saveData.ToJson();

    // Capturing starts here, so messages from the start-up stay out and the save line must be the
    // only one.
    Log::Capture log;
    engine.scene()->DestroyImmediate(manager->sceneObject());
    EXPECT_EQ(log.Texts(Log::Level::Message),
              std::vector<std::string>{"<color=#51ff47>Saved to: GameSave</color>\n" + text});
    EXPECT_EQ(store.GetString("GameSave").value, text);
}

TEST_F(GameManagerTest, SceneEndingBeforeTheSaveWasReadKeepsTheStoredProgress) {
    const std::string stored = R"({"gameData":{"currentLevelIndex":4,"currentMoney":900}})";
    ASSERT_TRUE(store.SetString("GameSave", stored).ok());
    AddManager();
    // One frame only: the manager is awake, but the stored progress has not been read yet.
    engine.Tick(1.0f / 60.0f);  // the start-up now waits for the resource asset

    Log::Capture log;
    // Destroys the manager in the middle of its start-up. Saving now would write progress that was
    // never loaded over the stored level 4 and money 900, so the manager may save only after it
    // has read.
    engine.SetScene(nullptr);
    EXPECT_EQ(store.GetString("GameSave").value, stored);
    // No save line either, so the store was left alone rather than rewritten with the same text.
    EXPECT_TRUE(log.Texts(Log::Level::Message).empty());
}
