// Spending and progression in the real game scene, played through touches
// from hand-written saves: buying plots, buying upgrades, moving on to the
// next level and the first level's tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/PlotBuyerSystem.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/FarmRule.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldLabel.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

// How often each upgrade was bought. Calls fill it by position, so the order counts: {3, 2, 1}
// means three of capacity, two of width and one of speed.
struct Upgrades {
    int capacity = 0;
    int width = 0;
    int speed = 0;
};

// Where a label's letters are drawn, in screen pixels.
Halden::Rect InkRect(const Halden::Text& text) {
    const auto* placed = text.sceneObject()->GetComponent<Halden::RectTransform>();
    const Halden::Rect box = placed->screenRect();
    // The preferred sizes are in layout units and the box in screen pixels; the ratio of the two
    // widths turns one into the other. It is used for the height too, so a uniform scale is
    // assumed, and the rect needs a width above zero.
    const float scale = box.size.x / placed->rect().size.x;
    const glm::vec2 ink = glm::vec2(text.preferredWidth(), text.preferredHeight()) * scale;
    // The alignment value is read as a cell in a grid of three by three, counted from the top
    // left: 5 gives column 2 and row 1, right-aligned at middle height.
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;  // from the top
    // The room left around the letters, shared out by column and row. Screen y grows upwards, so
    // the top row gets the whole vertical slack and the bottom row none: 10 pixels of slack lift
    // the text by 10, 5 or 0. Text wider than its box has negative slack and sticks out instead.
    const glm::vec2 slack = box.size - ink;
    return {box.position + glm::vec2(slack.x * static_cast<float>(column) * 0.5f,
                                     slack.y * static_cast<float>(2 - row) * 0.5f),
            ink};
}

// The comparisons are strict, so two boxes that merely share an edge do not count as overlapping.
bool Intersect(const Halden::Rect& a, const Halden::Rect& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

// Sunny Meadow's field: three rows of three, plots priced 250 and up by 200.
constexpr int LEVEL_ONE_PLOTS = 9;
// Plot 0 is owned from the start, so prices begin at plot 1 with 250, and the ninth plot, index 8,
// is 7 steps further: 250 + 1400 = 1650.
constexpr int LAST_PLOT_PRICE = 250 + 200 * (LEVEL_ONE_PLOTS - 2);

// A save on `level` with `money`, the level's record and the upgrades.
std::string Save(int level, int money, const std::string& levelName, int plotsBought, bool tutorialDone,
                 Upgrades up = {}) {
    // The save holds both the number of purchases and the increment they add up to, and the two
    // are kept in step here: 3 capacity, 2 width and 1 speed purchases give 30, 0.2 and 100. The
    // levels list gets a single record, the named level's.
    nlohmann::json save = {
        {"gameData", {{"currentLevelIndex", level}, {"currentMoney", money}}},
        {"harvestStat",
         {{"currentMaxHarvestIncrement", up.capacity * 10},
          {"currentWidthIncrement", up.width * 0.1f},
          {"currentMaxHarvestUpgradeIndex", up.capacity},
          {"currentWidthUpgradeIndex", up.width}}},
        {"movementStat",
         {{"currentMoveSpeedIncrement", up.speed * 100}, {"currentMoveSpeedUpgradeIndex", up.speed}}},
        {"levels",
         {{{"levelName", levelName},
           {"currentPlotsBoughtCount", plotsBought},
           {"hasCompletedTutorial", tutorialDone}}}}};
    return save.dump();
}

// Drives the game the way a player does, with touches and frames, and reads the results from
// State(), the bus, the components or the stored save. The helpers look things up anew at each
// call; a reference kept across a restart or a level change would belong to the old scene.
class ProgressionScene : public PlomaTest::GameSceneFixture {
protected:
    // An empty argument leaves the store alone: on a new fixture that is a first start, and after
    // Quit it is a restart on what was saved. A failing ASSERT ends this function, not the test
    // that called it.
    void Start(const std::string& save = {}) {
        if (!save.empty()) {
            ASSERT_TRUE(store.SetString("GameSave", save).ok());
        }
        StartGame({}, 40);  // past the fade-in
    }

    Orvane::Entity& Ui() const { return *Manager().uiComponent->owner(); }
    Ploma::PlotBuyerComponent& Buyer() const { return *Ui().GetComponent<Ploma::PlotBuyerComponent>(); }
    Ploma::UpgradeUIComponent& UpgradePanel() const {
        return *Ui().GetComponent<Ploma::UpgradeUIComponent>();
    }
    Ploma::LevelManagerComponent& LevelManager() const {
        return *Manager().levelManagerComponent->owner()->GetComponent<Ploma::LevelManagerComponent>();
    }
    std::vector<Ploma::BuyablePlot>& Plots() const {
        return Manager()
            .sowablePointsGeneratorComponent->owner()
            ->GetComponent<Ploma::SowablePointsGeneratorComponent>()
            ->currentBuyablePlots;
    }
    Halden::Button& ButtonAt(const std::string& path) const {
        Halden::SceneObject* object = engine->scene()->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Halden::Button>();
    }

    // A thumb held on the screen steering the driven tractor to a ground
    // point: the stick points where it should go (right +x, up the screen +z).
    template <class Done>
    bool SteerTowards(glm::vec2 target, Done done, int maxFrames = 900) {
        // Lifted, the tractor rolls to a stop and panels finish popping in.
        return Steer({.rest = {540.0f, 500.0f}, .near = 0.5f, .settle = 20}, target, done, maxFrames);
    }
    // A short tap in the middle of a button, as a finger would.
    void Tap(const Halden::Button& button) {
        const glm::vec2 at =
            button.sceneObject()->GetComponent<Halden::RectTransform>()->screenRect().center();
        // Press and release are kept two frames apart so that the touch goes down in one frame and
        // up in a later one; the frames after the release let the click take effect before the
        // test goes on.
        Halden::InputInjector::PressTouch(2, at);
        backend->RunFrames(*engine, 2);
        Halden::InputInjector::ReleaseTouch(2, at);
        backend->RunFrames(*engine, 2);
    }

    // These must match the object names in the scene; renaming one there breaks the lookups here.
    static constexpr const char* BUY = "Canvas/Panels/PlotBuy/Body/BuyButton";
    static constexpr const char* SPEED = "Canvas/Panels/Upgrades/Body/Buttons/Speed";
    static constexpr const char* CAPACITY = "Canvas/Panels/Upgrades/Body/Buttons/Capacity";
    static constexpr const char* NEXT = "Canvas/SafeArea/NextLevel/Body";

    bool DriveOntoPlotForSale() {
        // The middle between the two corners is the point steered for, but the drive is over as
        // soon as the panel shows, which can be well before the middle.
        const auto [lo, hi] = Buyer().activationArea.SortedMinMax();
        return SteerTowards((lo + hi) * 0.5f, [&] { return Buyer().isShowing; });
    }
    bool DriveIntoUpgradeArea() {
        const auto [lo, hi] = UpgradePanel().activationArea.SortedMinMax();
        return SteerTowards((lo + hi) * 0.5f, [&] { return UpgradePanel().isShowing; });
    }
};

TEST_F(ProgressionScene, ThePlotForSaleIsBoughtWithExactlyItsPriceAndTheNextGoesOnSale) {
    // 250 is plot 1's price to the unit, so the purchase also proves that having exactly enough is
    // enough and that it leaves 0.
    Start(Save(0, 250, "Sunny Meadow", 1, true));
    ASSERT_EQ(State()["buyArea"]["plot"], 1);
    // The sign in the world stands over the plot for sale with its price.
    const auto* sign = Buyer().priceSign;
    ASSERT_NE(sign, nullptr);
    const auto plotOf = [&](int i) {
        return Plots()[static_cast<std::size_t>(i)].sowablePoints->owner()->transform;
    };
    EXPECT_TRUE(sign->sceneObject()->activeInHierarchy());
    EXPECT_EQ(sign->target, plotOf(1));
    EXPECT_EQ(Buyer().priceSignText->text(), "250");
    ASSERT_TRUE(DriveOntoPlotForSale());
    EXPECT_EQ(State()["panels"]["plotBuy"], true);
    EXPECT_EQ(State()["buyArea"]["priceText"], "250");
    EXPECT_FALSE(sign->sceneObject()->activeInHierarchy())
        << "the panel says the price; the sign would hide the tractor";
    Halden::Button& buy = ButtonAt(BUY);
    ASSERT_TRUE(buy.IsInteractable());
    Tap(buy);
    EXPECT_EQ(Bus().GetCurrentMoney(), 0);
    EXPECT_TRUE(Plots()[1].isBought);
    EXPECT_EQ(State()["buyArea"]["plot"], 2);
    EXPECT_EQ(State()["buyArea"]["price"], 250 + 200);
    EXPECT_EQ(sign->target, plotOf(2)) << "the sign moved on to the next plot";
    EXPECT_EQ(Buyer().priceSignText->text(), "450");
    EXPECT_EQ(State()["panels"]["plotBuy"], false) << "closed after the purchase";
    EXPECT_TRUE(sign->sceneObject()->activeInHierarchy()) << "back over the next plot";
    EXPECT_EQ(State()["level"]["plotsOwned"], 2);
    Tap(buy);  // a hidden panel's button buys nothing
    EXPECT_EQ(Bus().GetCurrentMoney(), 0);
    // The scene has to end before the save is read, so that the stored text holds the purchase.
    Quit();
    EXPECT_EQ(Saved()["levels"][0]["currentPlotsBoughtCount"], 2);
    EXPECT_EQ(Saved()["gameData"]["currentMoney"], 0);
}

TEST_F(ProgressionScene, TooLittleMoneyGreysTheBuyButtonAndATapChangesNothing) {
    // One short of the price, the closest case that must be refused.
    Start(Save(0, 249, "Sunny Meadow", 1, true));
    ASSERT_TRUE(DriveOntoPlotForSale());
    Halden::Button& buy = ButtonAt(BUY);
    EXPECT_FALSE(buy.IsInteractable());
    EXPECT_FALSE(Buyer().button->animator->GetBool("boo_enoughMoney"));
    EXPECT_EQ(Buyer().button->priceText->text(), "250") << "the price stays visible";
    Tap(buy);
    EXPECT_EQ(Bus().GetCurrentMoney(), 249);
    EXPECT_FALSE(Plots()[1].isBought);
    EXPECT_EQ(State()["level"]["plotsOwned"], 1);
    // Money landing while the panel is open re-enables the button at once.
    Bus().OnIncreaseMoney(1);
    // 249 + 1 reaches the price. No frame is run in between, so the button has to follow the money
    // event itself.
    EXPECT_TRUE(buy.IsInteractable());
    // A press is judged again when it comes: spent elsewhere, it buys nothing.
    Bus().OnDecreaseMoney(1);
    EXPECT_FALSE(buy.IsInteractable());
    // The plot is still on offer: too little money is a different state from having nothing left
    // to buy.
    EXPECT_TRUE(Bus().HasBuyablePlot());
}

TEST_F(ProgressionScene, UpgradePricesRiseToTheirLimitsAndSurviveARestart) {
    Start(Save(0, 10000, "Sunny Meadow", 1, true));
    ASSERT_TRUE(DriveIntoUpgradeArea());
    Halden::Button& speed = ButtonAt(SPEED);
    int spent = 0;
    // Each purchase raises the next price by 200, so the six cost 200 up to 1200, 4200 in all, and
    // 5800 of the 10000 is left. The money is compared after each one so that a wrong charge shows
    // at the purchase that made it.
    for (int bought = 0; bought < 6; ++bought) {
        const nlohmann::json up = State()["upgrades"]["speed"];
        EXPECT_EQ(up["price"], 200 + 200 * bought);  // first + count x step
        EXPECT_EQ(up["priceText"], std::to_string(200 + 200 * bought));
        ASSERT_TRUE(speed.IsInteractable()) << "purchase " << bought;
        Tap(speed);
        spent += 200 + 200 * bought;
        EXPECT_EQ(Bus().GetCurrentMoney(), 10000 - spent);
    }
    // At the limit a word takes the place of the price, and the button is off although 5800 is in
    // hand, so it is the limit and not the money that stops the player.
    const nlohmann::json up = State()["upgrades"]["speed"];
    EXPECT_EQ(up["bought"], 6);
    EXPECT_EQ(up["atLimit"], true);
    EXPECT_EQ(up["canBuy"], false);
    EXPECT_EQ(up["priceText"], "MAX");
    EXPECT_FALSE(speed.IsInteractable()) << "the speed reached 1200";
    // 6 purchases x 100. One upgrade must reach both the tractor being driven and the parked one,
    // as the player switches between them.
    for (Orvane::EntityComponent* tractor : {Manager().tractorSower, Manager().tractorCropper}) {
        EXPECT_EQ(tractor->owner()->GetComponent<Ploma::CarMovementComponent>()->motorForceIncrement, 600)
            << "both tractors drive faster";
    }
    Tap(speed);
    EXPECT_EQ(Bus().GetCurrentMoney(), 10000 - spent);
    // The first capacity step costs 100 and puts the next at 200; it adds 10 to the collector's
    // 25.
    Tap(ButtonAt(CAPACITY));
    spent += 100;
    EXPECT_EQ(State()["upgrades"]["capacity"]["priceText"], "200");
    EXPECT_EQ(State()["collector"]["capacity"], 25 + 10) << "the harvester's collector grew too";
    Quit();

    // No save is passed, so this start reads what Quit left in the store. The counts, and with
    // them the prices, must come from there.
    Start();
    EXPECT_EQ(Bus().GetCurrentMoney(), 10000 - spent);
    const nlohmann::json after = State()["upgrades"];
    EXPECT_EQ(after["speed"]["bought"], 6);
    EXPECT_EQ(after["speed"]["priceText"], "MAX");
    EXPECT_EQ(after["capacity"]["bought"], 1);
    EXPECT_EQ(after["capacity"]["priceText"], "200") << "the saved price is shown from the start";
    // Width was not bought in this test, so it still shows its first price.
    EXPECT_EQ(after["width"]["priceText"], "150");
}

TEST_F(ProgressionScene, TheNextLevelButtonPaysTheGoalOnceAndStartsTheNextLevel) {
    // 1000 is exactly the goal and all nine plots are owned, so both conditions are just met. The
    // upgrades of 3, 2 and 1 are there to be seen going back to zero in the next level.
    Start(Save(0, 1000, "Sunny Meadow", LEVEL_ONE_PLOTS, true, {3, 2, 1}));
    const nlohmann::json next = State()["nextLevel"];
    EXPECT_EQ(next["shown"], true) << "judged at scene start";
    EXPECT_EQ(next["enabled"], true);
    Halden::Button& button = ButtonAt(NEXT);
    Tap(button);
    Tap(button);              // before the new scene is up
    Bus().OnLoadNextLevel();  // and through the bus, past the button
    EXPECT_EQ(Saved()["gameData"]["currentLevelIndex"], 0) << "saved when the old scene goes";
    backend->RunFrames(*engine, 60);  // the fade, the new scene and its fade-in
    const nlohmann::json state = State();
    // Three requests were made, yet the index moves by one and the goal of 1000 is paid once.
    EXPECT_EQ(state["level"]["index"], 1);
    EXPECT_EQ(state["level"]["plotsOwned"], 1);
    EXPECT_EQ(Bus().GetCurrentMoney(), 0) << "the goal was charged once";
    for (const char* kind : {"capacity", "width", "speed"}) {
        EXPECT_EQ(state["upgrades"][kind]["bought"], 0) << kind;
    }
    EXPECT_EQ(state["upgrades"]["speed"]["priceText"], "200");
    EXPECT_EQ(state["nextLevel"]["shown"], false);
    EXPECT_TRUE(Plots()[0].isBought);
    EXPECT_FALSE(Plots()[1].isBought);
    // Before the scene change the store still said level 0; now it must agree with the new scene,
    // including the upgrades that were reset.
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["gameData"]["currentLevelIndex"], 1);
    EXPECT_EQ(saved["gameData"]["currentMoney"], 0);
    EXPECT_EQ(saved["harvestStat"]["currentMaxHarvestUpgradeIndex"], 0);
    EXPECT_EQ(saved["movementStat"]["currentMoveSpeedUpgradeIndex"], 0);
}

TEST_F(ProgressionScene, SpendingBelowTheGoalHidesTheButtonAndAPressThenChargesNothing) {
    // 150 above the goal of 1000: the first capacity upgrade keeps the money above it and the
    // second takes it below, so the button is seen on both sides of the limit.
    Start(Save(0, 1150, "Sunny Meadow", LEVEL_ONE_PLOTS, true));
    ASSERT_TRUE(DriveIntoUpgradeArea());
    EXPECT_EQ(State()["panels"]["plotBuy"], false) << "every plot owned: no plot panel anywhere";
    EXPECT_FALSE(Buyer().priceSign->sceneObject()->activeSelf()) << "and no price sign";
    Tap(ButtonAt(CAPACITY));  // 100: 1050 left
    EXPECT_EQ(State()["nextLevel"]["shown"], true);
    Tap(ButtonAt(CAPACITY));  // 200: 850 left
    EXPECT_EQ(State()["nextLevel"]["shown"], false);
    Bus().OnLoadNextLevel();  // the bus entry, pressed anyway
    // As many frames as a level change gets in the test that makes one, so an unchanged level here
    // means that none was begun.
    backend->RunFrames(*engine, 60);
    EXPECT_EQ(Bus().GetCurrentMoney(), 850);
    EXPECT_EQ(State()["level"]["index"], 0);
}

TEST_F(ProgressionScene, WithoutAFarmRuleTheLastLevelCompleteIsABadgeThatChargesNothingAndReloadsNothing) {
    // Has to be done before Start, so that the scene comes up without the rule. Nothing then
    // follows index 4, the last of the five levels.
    assets.Find<Ploma::GameData>("GameData")->farmRule = nullptr;
    Start(Save(4, 15000, "Golden Valley", 12, true));
    const nlohmann::json next = State()["nextLevel"];
    EXPECT_EQ(next["shown"], true);
    EXPECT_EQ(next["farmComplete"], true);
    EXPECT_EQ(next["enabled"], false);
    EXPECT_EQ(LevelManager().nextLevelText->text(), "Farm complete!");
    EXPECT_EQ(LevelManager().nextLevelGoalText->text(), "All 5 farms are yours");
    // The object's address stands for the scene: a reload would build a new Game object, so
    // finding the same one means the scene stayed.
    const Halden::SceneObject* game = engine->scene()->Find("Game");
    Tap(ButtonAt(NEXT));
    Bus().OnLoadNextLevel();
    backend->RunFrames(*engine, 60);
    EXPECT_EQ(engine->scene()->Find("Game"), game) << "no reload";
    EXPECT_EQ(Bus().GetCurrentMoney(), 15000);
    EXPECT_EQ(State()["level"]["index"], 4);
}

TEST_F(ProgressionScene, TheLastLevelCompleteCelebratesOnceAndOffersTheFirstMadeFarm) {
    // The same save as in the test without a rule, so the rule alone makes the difference: the
    // button is enabled and names the farm it leads to.
    Start(Save(4, 15000, "Golden Valley", 12, true));
    nlohmann::json state = State();
    EXPECT_EQ(state["nextLevel"]["shown"], true);
    EXPECT_EQ(state["nextLevel"]["enabled"], true);
    EXPECT_EQ(state["nextLevel"]["farmComplete"], false) << "the game goes on";
    EXPECT_EQ(LevelManager().nextLevelText->text(), "Farm complete!");
    EXPECT_EQ(LevelManager().nextLevelGoalText->text(), "Pays 14000 for Clover Ridge");
    Tap(ButtonAt(NEXT));
    backend->RunFrames(*engine, 60);

    state = State();
    EXPECT_EQ(state["level"]["index"], 5);
    EXPECT_EQ(state["level"]["name"], "Clover Ridge");
    EXPECT_EQ(state["level"]["generated"], true);
    EXPECT_EQ(state["level"]["goal"], 18000);
    EXPECT_EQ(state["level"]["plots"], 12);
    // 15000 - 14000 = 1000. The new farm's own goal of 18000 is a later payment and must not be
    // charged on arrival.
    EXPECT_EQ(Bus().GetCurrentMoney(), 1000);
    EXPECT_EQ(LevelManager().nextLevelText->text(), "Next level");
    // The first scenery again, made for three rows: what stood beyond its
    // field stands beyond this one's fourth row.
    const Halden::SceneObject* scenery = engine->scene()->FindByPath("World/Levels/Sunny Meadow");
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->activeSelf());
    EXPECT_FLOAT_EQ(
        engine->scene()->FindByPath("World/Levels/Sunny Meadow/Barn")->transform().localPosition().z, 44.0f);
    EXPECT_EQ(Saved()["gameData"]["currentLevelIndex"], 5) << "saved as the last level's scene went";
}

// Forty farms in: one record per farm played, and the farm is made from its
// number alone (its name, rows, goal, crops and prices).
TEST_F(ProgressionScene, ASaveFromFarmFortyIsSmallAndPlaysItsOwnFarm) {
    // Save writes one record; with the four authored levels and 35 made farms added below there
    // are 40, which matches level index 39 counted from 0.
    nlohmann::json save = nlohmann::json::parse(Save(39, 500, "Sunny Meadow", 9, true));
    // The farm names are asked of the rule itself, because a level finds its saved record by name
    // and a differently spelled one would not be matched.
    Ploma::FarmRule& rule = *assets.Find<Ploma::FarmRule>("FarmRule");
    for (const char* authored : {"Apple Orchard", "Windmill Hill", "Pond Farm", "Golden Valley"}) {
        save["levels"].push_back(
            {{"levelName", authored}, {"currentPlotsBoughtCount", 12}, {"hasCompletedTutorial", true}});
    }
    // Farm 0 is level index 5, so the last one added, 34, is index 39, the level being played.
    for (int farm = 0; farm < 35; ++farm) {
        save["levels"].push_back({{"levelName", rule.FarmName(farm)},
                                  {"currentPlotsBoughtCount", 1},
                                  {"hasCompletedTutorial", false}});
    }
    Start(save.dump());
    const nlohmann::json state = State();
    EXPECT_EQ(state["level"]["number"], 40);
    EXPECT_EQ(state["level"]["name"], "Heather Hill 3");
    EXPECT_EQ(state["level"]["goal"], 18500) << "the goal stops rising";
    EXPECT_EQ(state["level"]["plots"], 15) << "five rows at most";
    EXPECT_EQ(state["level"]["plotsOwned"], 1);
    EXPECT_EQ(Plots()[1].price, 750) << "prices stop rising after twenty farms";
    EXPECT_EQ(Plots()[2].price, 900);
    EXPECT_EQ(Plots()[1].cropData->CropName(), "Wheat") << "the second crop mix";
    EXPECT_TRUE(engine->scene()->FindByPath("World/Levels/Golden Valley")->activeSelf());

    engine->SetScene(nullptr);  // saved as the player leaves
    const std::string text = store.GetString("GameSave").value.value_or("");
    // Still 40: the current farm's record was found by its name and not added a second time.
    EXPECT_EQ(nlohmann::json::parse(text)["levels"].size(), 40u);
    EXPECT_LT(text.size(), 4096u);
}

TEST_F(ProgressionScene, AFirstStartIsGuidedStepByStepAndTheFinishedTutorialStaysFinished) {
    Start();
    Ploma::TutorialComponent& tutorial =
        *Manager().tutorialComponent->owner()->GetComponent<Ploma::TutorialComponent>();
    // Both lambdas ask for a new state at each call, since they serve as loop and stop conditions
    // while frames run.
    auto step = [&] { return State()["tutorial"]["step"]; };
    auto shown = [&] { return State()["tutorial"]["markerShown"].get<bool>(); };
    ASSERT_EQ(State()["tutorial"]["steps"], 5);
    EXPECT_FALSE(shown()) << "not before the first step's delay";
    // The wait is bounded by a frame count, so a marker that does not come fails the check after
    // the loop instead of hanging the test.
    for (int frame = 0; frame < 120 && !shown(); ++frame) {
        backend->RunFrames(*engine, 1);
    }
    ASSERT_TRUE(shown());
    EXPECT_GT(tutorial.delayTime, 1.0f);
    EXPECT_EQ(State()["tutorial"]["kind"], "EnterFirstPlot");

    // Onto the first plot and over it, sowing as it goes.
    ASSERT_TRUE(SteerTowards({0.0f, 4.5f}, [&] { return step() == 1; }));
    // The condition is false on purpose: this drives on for the full 60 frames to sow, and the
    // returned value does not matter.
    SteerTowards(
        {0.0f, 7.0f}, [] { return false; }, 60);  // on across the plot
    EXPECT_FALSE(shown()) << "the next step waits for a grown crop";
    // A far longer limit than for the first marker, because the crop sown above has to grow before
    // this one appears.
    for (int frame = 0; frame < 900 && !shown(); ++frame) {
        backend->RunFrames(*engine, 1);
    }
    ASSERT_TRUE(shown());
    EXPECT_EQ(State()["tutorial"]["kind"], "ChangeTractor");

    // Into the switch area's bump: the harvester takes over.
    const glm::vec3 bump = engine->scene()->Find("Bump")->transform().position();
    // The steering target lies on the ground plane, so the bump's x and z are taken and its height
    // is left out.
    ASSERT_TRUE(SteerTowards({bump.x, bump.z}, [&] { return step() == 2; }));
    // The harvester is known by its cropper component; the step number alone would not prove that
    // the player's tractor changed.
    EXPECT_NE(Bus().GetPlayerTractor()->GetComponent<Ploma::CropperComponent>(), nullptr);

    // Told to cut, and the hint stays until the first cut puts the trailer out.
    for (int frame = 0; frame < 120 && !shown(); ++frame) {
        backend->RunFrames(*engine, 1);
    }
    ASSERT_TRUE(shown());
    EXPECT_EQ(State()["tutorial"]["kind"], "CutFirstCrop");
    // Gets 1500 frames instead of the usual 900, as the harvester has to reach the crop and cut it
    // before the step moves on.
    ASSERT_TRUE(SteerTowards(
        {0.0f, 4.5f}, [&] { return step() == 3; }, 1500));

    // Then sell at the truck.
    for (int frame = 0; frame < 120 && !shown(); ++frame) {
        backend->RunFrames(*engine, 1);
    }
    EXPECT_EQ(State()["tutorial"]["kind"], "EnterSellArea");
    const auto [lo, hi] = Ui().GetComponent<Ploma::HarvestSellUIComponent>()->activationArea.SortedMinMax();
    // The way to the sell area has two legs: first to a point 3 beyond its +x edge at mid depth,
    // then in from that side.
    const glm::vec2 beside(hi.x + 3.0f, (lo.y + hi.y) * 0.5f);
    ASSERT_TRUE(SteerTowards(beside, [&] {
        // Within 1.5 units counts as arrived, measured on the ground without the height; a moving
        // tractor would hardly hit the exact point.
        const glm::vec3 at = Bus().GetPlayerTractor()->transform->position();
        return glm::distance(glm::vec2(at.x, at.z), beside) < 1.5f;
    }));
    ASSERT_TRUE(SteerTowards((lo + hi) * 0.5f, [&] { return step() == 4; }));

    // Last, the upgrade area.
    for (int frame = 0; frame < 200 && !shown(); ++frame) {
        backend->RunFrames(*engine, 1);
    }
    EXPECT_EQ(State()["tutorial"]["kind"], "EnterUpgradeArea");
    // Opening the upgrade panel is what completes the last step; nothing has to be bought.
    ASSERT_TRUE(DriveIntoUpgradeArea());
    EXPECT_EQ(State()["tutorial"]["finished"], true);
    EXPECT_FALSE(shown());
    EXPECT_EQ(State()["level"]["tutorialCompleted"], true);
    Quit();
    EXPECT_EQ(Saved()["levels"][0]["hasCompletedTutorial"], true);

    Start();
    EXPECT_EQ(State()["tutorial"]["finished"], true);
    // Zero here against 5 on the first start tells a finished tutorial from one that is merely
    // hidden.
    EXPECT_EQ(State()["tutorial"]["steps"], 0) << "no steps are handed over again";
    // The first marker had to show within 120 frames on the first start, so 180 without one is
    // long enough to rule it out.
    backend->RunFrames(*engine, 180);
    EXPECT_FALSE(shown());
}

TEST_F(ProgressionScene, BuyingTheLastPlotShowsTheButtonAndAnOwnedPlotIsNeverChargedAgain) {
    // Eight of nine are owned, so the last plot keeps the next-level button hidden although 5000
    // is well above the goal.
    Start(Save(0, 5000, "Sunny Meadow", LEVEL_ONE_PLOTS - 1, true));
    EXPECT_EQ(State()["nextLevel"]["shown"], false) << "a plot is still for sale";
    ASSERT_TRUE(DriveOntoPlotForSale());
    Tap(ButtonAt(BUY));
    // 5000 - 1650 = 3350, still above the goal of 1000, so the last plot was all the next-level
    // button waited for.
    const int left = 5000 - LAST_PLOT_PRICE;
    EXPECT_EQ(Bus().GetCurrentMoney(), left);
    EXPECT_FALSE(Bus().HasBuyablePlot());
    EXPECT_EQ(State()["nextLevel"]["shown"], true) << "every plot owned, the goal reached";
    // With no plot on offer there is no index to give, hence null and not a number past the end of
    // the list.
    EXPECT_EQ(State()["buyArea"]["plot"], nullptr);
    EXPECT_EQ(Buyer().button->priceText->text(), "All owned");
    EXPECT_EQ(State()["buyArea"]["peeking"], false) << "nothing left to look at";

    // The plot at the front of the list is owned now: a buy charges nothing.
    Ploma::PlotBuyerSystem* buyer = nullptr;
    // The purchase is tried on the system itself, past the panel and the button. The master hands
    // its systems out by index, so they are searched with dynamic_cast until the first match.
    const Orvane::MasterSystem& master = *Manager().runtime->masterSystem;
    for (std::int32_t i = 0; i < master.systemsCount() && buyer == nullptr; ++i) {
        buyer = dynamic_cast<Ploma::PlotBuyerSystem*>(master.GetSystem(i));
    }
    ASSERT_NE(buyer, nullptr);
    // The return value reports the refusal; the money and the owned count then show that nothing
    // was changed on the way to it.
    EXPECT_FALSE(buyer->BuyCurrentPlot());
    EXPECT_EQ(Bus().GetCurrentMoney(), left);
    EXPECT_EQ(State()["level"]["plotsOwned"], LEVEL_ONE_PLOTS);
}

TEST_F(ProgressionScene, OnceEveryPlotIsOwnedThePanelReadsAllOwnedWithNothingOverlappingAndNothingToBuy) {
    // The price of plot 8 and 50 over: the rest that remains would make a stray second charge
    // visible.
    Start(Save(0, LAST_PLOT_PRICE + 50, "Sunny Meadow", LEVEL_ONE_PLOTS - 1, true));
    ASSERT_TRUE(DriveOntoPlotForSale());
    Halden::Button& buy = ButtonAt(BUY);
    Tap(buy);
    ASSERT_EQ(Bus().GetCurrentMoney(), 50) << "the last plot is bought";
    backend->RunFrames(*engine, 30);  // still in the area: the panel opens again, sold out
    ASSERT_EQ(State()["panels"]["plotBuy"], true);

    std::vector<Halden::Text*> texts;
    engine->scene()->FindByPath("Canvas/Panels/PlotBuy/Body")->GetComponentsInChildren(texts);
    std::vector<const Halden::Text*> shown;
    // Labels without text draw nothing and are left out, so an emptied label may lie where another
    // one is without counting as a clash.
    for (const Halden::Text* text : texts) {
        if (!text->text().empty()) {
            shown.push_back(text);
        }
    }
    std::vector<std::string> words;
    for (const Halden::Text* text : shown) {
        words.push_back(text->text());
    }
    // Searched by its localization key and not by the words themselves, so rewording the text
    // leaves this check valid.
    EXPECT_NE(std::find(words.begin(), words.end(),
                        Halden::Localization::Get(Ploma::PlotBuyerSystem::SOLD_OUT_KEY)),
              words.end());
    // The words that go with a plot for sale. The sold-out panel must have dropped them all, the
    // currency sign included.
    for (const char* gone : {"BUY", "New plot for sale", "$"}) {
        EXPECT_EQ(std::find(words.begin(), words.end(), gone), words.end()) << gone << " is still shown";
    }
    // b starts after a, so each pair is compared once and no label with itself.
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            EXPECT_FALSE(Intersect(InkRect(*shown[a]), InkRect(*shown[b])))
                << "\"" << shown[a]->text() << "\" runs into \"" << shown[b]->text() << "\"";
        }
    }
    const Halden::Rect face = buy.sceneObject()->GetComponent<Halden::RectTransform>()->screenRect();
    ASSERT_NE(Buyer().button->soldOutText, nullptr);
    const Halden::Text& caption = *Buyer().button->soldOutText;
    EXPECT_TRUE(caption.sceneObject()->activeInHierarchy());
    // It is the letters that must sit in the middle, not just the label's box; 2 pixels allow for
    // small differences in measuring.
    EXPECT_NEAR(InkRect(caption).center().x, face.center().x, 2.0f) << "centred on the button";

    EXPECT_FALSE(buy.IsInteractable());
    Tap(buy);
    EXPECT_EQ(Bus().GetCurrentMoney(), 50);
    EXPECT_EQ(State()["level"]["plotsOwned"], LEVEL_ONE_PLOTS);
}

TEST_F(ProgressionScene, ThePanelsCloseButtonsShutThemWhileTheTractorStaysInTheArea) {
    Start(Save(0, 250, "Sunny Meadow", 1, true));
    ASSERT_TRUE(DriveOntoPlotForSale());
    Tap(ButtonAt("Canvas/Panels/PlotBuy/Body/Close"));
    // The tractor stays inside while these frames run, so an area that opened its panel again by
    // itself would be caught here.
    backend->RunFrames(*engine, 30);
    EXPECT_EQ(State()["panels"]["plotBuy"], false);
    EXPECT_EQ(State()["buyArea"]["playerInside"], true);
    ASSERT_TRUE(DriveIntoUpgradeArea());
    Tap(ButtonAt("Canvas/Panels/Upgrades/Body/Close"));
    backend->RunFrames(*engine, 30);
    EXPECT_EQ(State()["panels"]["upgrade"], false);
    EXPECT_EQ(Bus().GetCurrentMoney(), 250) << "nothing bought on the way";
}

TEST_F(ProgressionScene, ADebugRunsMoneyIconPaysForTheNextPlot) {
    // Set before Start, so that the scene comes up as a debug run.
    Halden::Application::SetDebugRun(true);
    Start();
    Tap(ButtonAt("Canvas/SafeArea/MoneyCounter/Icon"));
    ASSERT_EQ(Bus().GetCurrentMoney(), 10000);
    ASSERT_TRUE(DriveOntoPlotForSale());
    Tap(ButtonAt(BUY));
    EXPECT_EQ(Bus().GetCurrentMoney(), 10000 - 250);
    EXPECT_EQ(State()["buyArea"]["plot"], 2);
}

TEST_F(ProgressionScene, BuyingAPlotOrAnUpgradeAndFinishingTheLevelAreHeard) {
    RecordSound();
    // Counts over everything recorded so far, and the record is kept across the restart below, so
    // the expected numbers are totals for the whole test.
    const auto heard = [this](const std::string& clip) {
        return std::count_if(device->plays().begin(), device->plays().end(),
                             [&](const auto& play) { return play.clip == clip; });
    };
    // 1650 + 1000: after the last plot exactly the goal is left, so one purchase completes the
    // field and meets the goal, and both sounds are due at once.
    Start(Save(0, LAST_PLOT_PRICE + 1000, "Sunny Meadow", LEVEL_ONE_PLOTS - 1, true));  // the goal is 1000
    for (const char* clip : {"SoundPlotBought", "SoundUpgradeBought", "SoundLevelFinished"}) {
        EXPECT_EQ(heard(clip), 0) << clip;
    }
    ASSERT_TRUE(DriveOntoPlotForSale());
    Tap(ButtonAt(BUY));
    EXPECT_EQ(heard("SoundPlotBought"), 1);
    EXPECT_EQ(heard("SoundLevelFinished"), 1) << "every plot owned, the goal reached";
    ASSERT_TRUE(DriveIntoUpgradeArea());
    Tap(ButtonAt(CAPACITY));  // 100: below the goal again
    EXPECT_EQ(heard("SoundUpgradeBought"), 1);
    EXPECT_EQ(heard("SoundPlotBought"), 1);
    EXPECT_EQ(State()["nextLevel"]["shown"], false);
    // 900 + 100 brings the button back. The finish sound belongs to the first time the goal is
    // met, so its count must not follow the button.
    Bus().OnIncreaseMoney(100);
    EXPECT_EQ(State()["nextLevel"]["shown"], true);
    EXPECT_EQ(heard("SoundLevelFinished"), 1) << "the goal reached once more is no new finish";
    Quit();

    Start();  // the finished level loads with its button up, quietly
    EXPECT_EQ(State()["nextLevel"]["shown"], true);
    // The money was at the goal already, so a further money event must not be taken for the moment
    // it was reached.
    Bus().OnIncreaseMoney(10);
    backend->RunFrames(*engine, 30);
    EXPECT_EQ(heard("SoundLevelFinished"), 1);
    EXPECT_EQ(heard("SoundPlotBought"), 1);
}

}  // namespace
