// Saves edited by hand, started in the real game scene: each starts sanely
// with one clear warning and keeps everything else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

// Gives the cases two views of one run: the live state the game reports and the save text left in
// the store.
class HandEditedSave : public PlomaTest::GameSceneFixture {
protected:
    nlohmann::json State() const {
        nlohmann::json state = nlohmann::json::object();
        // The providers write into the object handed to them, each under its own part, such as
        // "level" or "upgrades".
        Halden::StateProviders::Fill(state);
        return state;
    }
    nlohmann::json Saved() const {
        // Parses the stored text and not the game's memory; with no save stored it gives an empty
        // object, so lookups by key find nothing instead of the parse failing.
        return nlohmann::json::parse(store.GetString("GameSave").value.value_or("{}"));
    }
    void TapMoneyIcon() {
        // The ASSERT only leaves this helper, not the calling test, but it keeps a missing icon
        // from being read.
        Halden::SceneObject* icon = engine->scene()->FindByPath("Canvas/SafeArea/MoneyCounter/Icon");
        ASSERT_NE(icon, nullptr);
        const glm::vec2 at = icon->GetComponent<Halden::RectTransform>()->screenRect().center();
        Halden::InputInjector::PressTouch(2, at);
        // Frames run between press and release, and again after it, so the engine gets to handle
        // each as a separate step. Both must name the same touch, here 2.
        backend->RunFrames(*engine, 2);
        Halden::InputInjector::ReleaseTouch(2, at);
        backend->RunFrames(*engine, 2);
    }
    // The save and an empty field beside it: the field's own record is
    // another test's business.
    void Store(const nlohmann::json& save) {
        ASSERT_TRUE(store.SetString("GameSave", save.dump()).ok());
        ASSERT_TRUE(store.SetString("FieldSave", R"({"levelName":"Sunny Meadow"})").ok());
    }
    // Every warning logged so far, one text.
    std::vector<std::string> Warnings() const { return log.Texts(Halden::Log::Level::Warning); }
};

// A level 1 save with four plots and the tutorial done, edited as given.
nlohmann::json Level1(int money = 500) {
    // Counts and increments agree here, 10 crops, 0.1 width and 100 speed for one upgrade each, so
    // a warning can only come from a case's edit.
    return {
        {"gameData", {{"currentLevelIndex", 0}, {"currentMoney", money}}},
        {"harvestStat",
         {{"currentMaxHarvestIncrement", 10},
          {"currentWidthIncrement", 0.1},
          {"currentMaxHarvestUpgradeIndex", 1},
          {"currentWidthUpgradeIndex", 1}}},
        {"movementStat", {{"currentMoveSpeedIncrement", 100}, {"currentMoveSpeedUpgradeIndex", 1}}},
        {"levels",
         {{{"levelName", "Sunny Meadow"}, {"currentPlotsBoughtCount", 4}, {"hasCompletedTutorial", true}}}}};
}

TEST_F(HandEditedSave, EachStartsSanelyWithOneWarningAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* warning;  // part of the one warning
        // Gets the state taken while the game ran and the save read after it quit.
        std::function<void(const nlohmann::json& state, const nlohmann::json& saved)> expect;
    };
    const auto plotsAndTutorialKept = [](const nlohmann::json& state) {
        EXPECT_EQ(state["level"]["plotsOwned"], 4);
        EXPECT_EQ(state["level"]["tutorialCompleted"], true);
    };
    const Case cases[] = {
        {"an increment that disagrees with its count",
         [](nlohmann::json& s) { s["harvestStat"]["currentWidthIncrement"] = 0.9; },
         "width upgrades: 1 -> 1 with the increment",
         [&](const nlohmann::json&, const nlohmann::json& saved) {
             // Read as float, because the JSON number is a double and would not equal 0.1f
             // exactly. The count wins over the increment: one upgrade makes 0.9 back into 0.1.
             EXPECT_EQ(saved["harvestStat"]["currentWidthIncrement"].get<float>(), 0.1f);
         }},
        {"a speed count far past the limit",
         [](nlohmann::json& s) {
             // 999 and 99900 agree with each other, so the limit on the count is what is tested,
             // not the match of the two.
             s["movementStat"] = {{"currentMoveSpeedIncrement", 99900},
                                  {"currentMoveSpeedUpgradeIndex", 999}};
         },
         "speed upgrades: 999 -> 6",
         [&](const nlohmann::json& state, const nlohmann::json& saved) {
             EXPECT_EQ(state["upgrades"]["speed"]["bought"], 6);
             EXPECT_EQ(state["upgrades"]["speed"]["atLimit"], true);
             // Six upgrades of 100 each; the increment is brought down with the count.
             EXPECT_EQ(saved["movementStat"]["currentMoveSpeedIncrement"], 600);
             EXPECT_EQ(state["money"], 500);
             plotsAndTutorialKept(state);
         }},
        {"a capacity count one past the limit",
         [](nlohmann::json& s) {
             // 21 upgrades of 10 make 210, again a matching pair just past the limit of 20, which
             // gives 200.
             s["harvestStat"]["currentMaxHarvestUpgradeIndex"] = 21;
             s["harvestStat"]["currentMaxHarvestIncrement"] = 210;
         },
         "capacity upgrades: 21 -> 20 with the increment",
         [&](const nlohmann::json& state, const nlohmann::json& saved) {
             EXPECT_EQ(state["upgrades"]["capacity"]["atLimit"], true);
             EXPECT_EQ(saved["harvestStat"]["currentMaxHarvestIncrement"], 200) << "225 crops, the limit";
             // The width sits in the same object as the repaired capacity and must come through
             // untouched.
             EXPECT_EQ(saved["harvestStat"]["currentWidthUpgradeIndex"], 1);
             plotsAndTutorialKept(state);
         }},
        {"money as a string", [](nlohmann::json& s) { s["gameData"]["currentMoney"] = "500"; },
         "/gameData/currentMoney: expected an integer, found string; using 0",
         [&](const nlohmann::json& state, const nlohmann::json& saved) {
             // The text "500" is not converted: a value of the wrong type falls back to its
             // default, and the upgrades and level beside it stay.
             EXPECT_EQ(state["money"], 0);
             EXPECT_EQ(saved["harvestStat"]["currentMaxHarvestUpgradeIndex"], 1);
             plotsAndTutorialKept(state);
         }},
        {"money past 32 bits", [](nlohmann::json& s) { s["gameData"]["currentMoney"] = 5000000000; },
         "/gameData/currentMoney: expected a 32-bit integer",
         [&](const nlohmann::json& state, const nlohmann::json&) {
             // 5000000000 is more than 2147483647, the largest 32-bit value; it becomes 0 and is
             // neither cut to the limit nor wrapped.
             EXPECT_EQ(state["money"], 0);
             plotsAndTutorialKept(state);
         }},
        {"the level index as a string", [](nlohmann::json& s) { s["gameData"]["currentLevelIndex"] = "0"; },
         "/gameData/currentLevelIndex: expected an integer, found string",
         [&](const nlohmann::json& state, const nlohmann::json&) {
             EXPECT_EQ(state["level"]["index"], 0);
             EXPECT_EQ(state["money"], 500);
             plotsAndTutorialKept(state);
         }},
        {"the tutorial flag as \"yes\"",
         [](nlohmann::json& s) { s["levels"][0]["hasCompletedTutorial"] = "yes"; },
         "/levels/0/hasCompletedTutorial: expected true or false, found string; using false",
         [](const nlohmann::json& state, const nlohmann::json&) {
             EXPECT_EQ(state["level"]["tutorialCompleted"], false);
             EXPECT_EQ(state["level"]["plotsOwned"], 4);
             EXPECT_EQ(state["money"], 500);
         }},
        {"harvestStat null", [](nlohmann::json& s) { s["harvestStat"] = nullptr; },
         "/harvestStat: expected an object, found null",
         [&](const nlohmann::json& state, const nlohmann::json&) {
             // Losing harvestStat costs only what it held; the speed upgrade is kept in
             // movementStat and survives.
             EXPECT_EQ(state["upgrades"]["capacity"]["bought"], 0);
             EXPECT_EQ(state["upgrades"]["speed"]["bought"], 1);
             plotsAndTutorialKept(state);
         }},
        {"levels as an object", [](nlohmann::json& s) { s["levels"] = nlohmann::json::object(); },
         "/levels: expected an array, found object",
         [](const nlohmann::json& state, const nlohmann::json&) {
             // With the list of levels lost, the level starts again with 1 plot instead of 4,
             // while money and upgrades, stored outside it, remain.
             EXPECT_EQ(state["level"]["plotsOwned"], 1);
             EXPECT_EQ(state["money"], 500);
             EXPECT_EQ(state["upgrades"]["speed"]["bought"], 1);
         }},
        {"no gameData", [](nlohmann::json& s) { s.erase("gameData"); },
         "/gameData: missing; using level 1 and no money",
         [&](const nlohmann::json& state, const nlohmann::json&) {
             EXPECT_EQ(state["money"], 0);
             // Plots and tutorial are stored under "levels", so they outlast the missing gameData.
             plotsAndTutorialKept(state);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh save for each case, so no edit carries over to the next.
        nlohmann::json save = Level1();
        c.edit(save);
        Store(save);
        // The log outlives a single run; without this the warnings of earlier cases would break
        // the count of one.
        log.Clear();
        StartGame(Phone(), 40);
        const std::vector<std::string> warnings = Warnings();
        // Exactly one: none would mean a silent repair, more would mean that one fault is reported
        // repeatedly. The text of the first is printed if the count is wrong.
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings[0]);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Texts(Halden::Log::Level::Error).empty());
        // Has to be taken before Quit, while the game is there to report it; the store is read
        // afterwards, once the run has ended.
        const nlohmann::json state = State();
        Quit();
        c.expect(state, Saved());
    }
}

TEST_F(HandEditedSave, MoneyStopsAtItsLargestAndWhatIsOverIsRefused) {
    Halden::Application::SetDebugRun(true);
    // 2147480000 leaves room for 3647 more. Of the 10000 tapped in, that much is taken and 10000 -
    // 3647 = 6353 is refused.
    Store(Level1(2147480000));
    StartGame(Phone(), 40);
    TapMoneyIcon();  // +10000 would pass 2^31 - 1
    EXPECT_EQ(Bus().GetCurrentMoney(), 2147483647);
    // Taken before the second tap, so only the first tap's warning is counted.
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("6353 of 10000 were refused"), std::string::npos) << warnings[0];
    // At the limit nothing more fits, and the sum must neither wrap to a negative number nor
    // change.
    TapMoneyIcon();
    EXPECT_EQ(Bus().GetCurrentMoney(), 2147483647);
    Quit();
    // The largest value must also survive being written out and read back.
    EXPECT_EQ(Saved()["gameData"]["currentMoney"], 2147483647);
}

}  // namespace
