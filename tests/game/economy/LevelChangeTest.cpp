// The ledger across a level change, in the real game scene from written
// saves: money still flying at the press, the load left on the trailer and
// the tutorial finishing behind the fade all end up where they belong.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

constexpr const char* NEXT = "Canvas/SafeArea/NextLevel/Body";

// On `level` with `money`, every plot owned (the level manager brings the
// count down to the field's) and the tutorial as given.
std::string Save(int level, int money, const std::string& levelName, bool tutorialDone) {
    return nlohmann::json{{"gameData", {{"currentLevelIndex", level}, {"currentMoney", money}}},
                          {"levels",
                           {{{"levelName", levelName},
                             {"currentPlotsBoughtCount", 99},
                             {"hasCompletedTutorial", tutorialDone}}}}}
        .dump();
}

class LevelChange : public PlomaTest::GameSceneFixture {
protected:
    void Start(const std::string& save) {
        ASSERT_TRUE(store.SetString("GameSave", save).ok());
        ASSERT_TRUE(store.DeleteKey("GameSave.damaged").ok());
        StartGame(Phone(), 40);  // past the fade-in
    }

    Orvane::MasterSystem& Master() { return *Manager().runtime->masterSystem; }
    Orvane::Entity* Harvester() { return Manager().tractorCropper->owner(); }
    Ploma::HarvestSellUIComponent& Seller() {
        return *Manager().uiComponent->owner()->GetComponent<Ploma::HarvestSellUIComponent>();
    }
    // Grown crops of the kind cut by the harvester, as the crop system cuts them.
    void Harvest(const char* kind, int count) {
        auto* data = assets.Find<Ploma::CropData>(kind);
        ASSERT_NE(data, nullptr);
        auto* cropper = Harvester()->GetComponent<Ploma::CropperComponent>();
        for (int i = 0; i < count; ++i) {
            Orvane::Entity* crop = Master().gameFunction()->onSpawnEntityFromPool(data->Blueprint());
            Bus().onSpawnedEntity(crop);
            Bus().OnHarvestCrop(crop->GetComponent<Ploma::CropComponent>(), cropper);
        }
    }
    void Sell() {
        const auto [lo, hi] = Seller().activationArea.SortedMinMax();
        Bus().OnCarMoved(Harvester()->GetComponent<Ploma::CarMovementComponent>(), (lo + hi) * 0.5f);
    }
    void TapNext() {
        Halden::SceneObject* object = engine->scene()->FindByPath(NEXT);
        ASSERT_NE(object, nullptr);
        const glm::vec2 at = object->GetComponent<Halden::RectTransform>()->screenRect().center();
        Halden::InputInjector::PressTouch(2, at);
        backend->RunFrames(*engine, 1);
        Halden::InputInjector::ReleaseTouch(2, at);
        backend->RunFrames(*engine, 1);
    }
    nlohmann::json State() const {
        nlohmann::json state = nlohmann::json::object();
        Halden::StateProviders::Fill(state);
        return state;
    }
    nlohmann::json Saved() const {
        return nlohmann::json::parse(store.GetString("GameSave").value.value_or("{}"));
    }
};

// Level 1 pays 1000; ten pumpkins sell for 250. Wherever the press falls
// after the sale (before the first dollar lands, mid-payout, long after) or
// when the load is still on the trailer, level 2 starts with 350.
TEST_F(LevelChange, ThePressTakesTheGoalAndNothingElseWhereverItFalls) {
    struct Case {
        const char* name;
        bool sold;        // at the truck before the press, else still on the trailer
        int framesAfter;  // from the sale to the press
    };
    const Case cases[] = {
        {"the frame of the sale", true, 0}, {"before the first dollar lands", true, 10},
        {"mid-payout", true, 51},           {"with the last dollars flying", true, 100},
        {"long after", true, 300},          {"the load still on the trailer", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Save(0, 1100, "Sunny Meadow", true));
        Harvest("Pumpkin", 10);
        if (c.sold) {
            Sell();
        }
        backend->RunFrames(*engine, c.framesAfter);
        EXPECT_EQ(State()["nextLevel"]["enabled"], true);
        TapNext();
        backend->RunFrames(*engine, 1);
        // The saves on the way hold the level as it was, money flying included.
        EXPECT_EQ(Saved()["gameData"]["currentLevelIndex"], 0);
        EXPECT_EQ(Saved()["gameData"]["currentMoney"], 1350);
        backend->RunFrames(*engine, 200);  // the fade, the new scene, every dollar landed
        EXPECT_EQ(State()["level"]["index"], 1);
        EXPECT_EQ(Bus().GetCurrentMoney(), 350);
        EXPECT_EQ(Saved()["gameData"]["currentLevelIndex"], 1);
        EXPECT_EQ(Saved()["gameData"]["currentMoney"], 350);
        Quit();
    }
}

// The tutorial's last step met while the screen fades to the next level is
// the finished level's: the game goes on, and the next level's tutorial is
// still to come.
TEST_F(LevelChange, ATutorialFinishedBehindTheFadeIsTheFinishedLevels) {
    Start(Save(1, 5000, "Apple Orchard", false));
    TapNext();
    ASSERT_EQ(State()["nextLevel"]["loading"], true);
    Bus().OnTutorialFinished();
    EXPECT_EQ(State()["level"]["index"], 1);
    EXPECT_EQ(State()["level"]["tutorialCompleted"], true);
    backend->RunFrames(*engine, 60);
    EXPECT_EQ(State()["level"]["index"], 2);
    EXPECT_EQ(State()["level"]["tutorialCompleted"], false);
    Quit();
    const nlohmann::json levels = Saved()["levels"];
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["levelName"], "Apple Orchard");
    EXPECT_EQ(levels[0]["hasCompletedTutorial"], true);
    EXPECT_EQ(levels[1]["levelName"], "Windmill Hill");
    EXPECT_EQ(levels[1]["hasCompletedTutorial"], false);
}

}  // namespace
