// The names the state snapshot publishes (README's --state-out row): tools
// outside this repository read them, so they only ever grow. A name that
// disappears or is renamed fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;

namespace {

// Every published name, as a path: members of an object after a dot, of
// the objects of an array after "[]".
const std::vector<std::string> PUBLISHED = {
    "frames",
    "gameTime",
    "backend",
    "scene",
    "screen",
    "screen.width",
    "screen.height",
    "ui",
    "ui.scale",
    "ui.canvas",
    "ui.dpi",
    "ui.safeArea",
    "tractor.name",
    "tractor.position",
    "tractor.heading",
    "pad",
    "level.index",
    "level.name",
    "level.number",
    "level.count",
    "level.goal",
    "level.plotsOwned",
    "level.plots",
    "level.tutorialCompleted",
    "money",
    "plots[].index",
    "plots[].owned",
    "plots[].forSale",
    "plots[].price",
    "plots[].crop",
    "plots[].center",
    "plots[].size",
    "plots[].freePoints",
    "plots[].plantedPoints",
    "buyArea.plot",
    "buyArea.price",
    "buyArea.priceText",
    "buyArea.playerInside",
    "buyArea.peeking",
    "buyArea.min",
    "buyArea.max",
    "panels.plotBuy",
    "panels.upgrade",
    "upgrades.capacity.bought",
    "upgrades.capacity.price",
    "upgrades.capacity.priceText",
    "upgrades.capacity.atLimit",
    "upgrades.capacity.canBuy",
    "upgrades.width.bought",
    "upgrades.width.price",
    "upgrades.width.priceText",
    "upgrades.width.atLimit",
    "upgrades.width.canBuy",
    "upgrades.speed.bought",
    "upgrades.speed.price",
    "upgrades.speed.priceText",
    "upgrades.speed.atLimit",
    "upgrades.speed.canBuy",
    "nextLevel.shown",
    "nextLevel.enabled",
    "nextLevel.lastLevel",
    "nextLevel.farmComplete",
    "nextLevel.loading",
    "tutorial.step",
    "tutorial.kind",
    "tutorial.asset",
    "tutorial.started",
    "tutorial.steps",
    "tutorial.markerShown",
    "tutorial.finished",
    "buttons[].path",
    "buttons[].rect",
    "buttons[].tap",
    "buttons[].pressable",
    "switchAreas[].bump",
    "switchAreas[].parking",
    "switchAreas[].armed",
    "sellArea.min",
    "sellArea.max",
    "upgradeArea.min",
    "upgradeArea.max",
    "autopilot.active",
    "autopilot.goal",
    "autopilot.target",
    "autopilot.levels",
    "autopilot.farmComplete",
    "settings.open",
    "settings.message",
    "settings.confirming",
    "settings.version",
    "settings.sound",
    "settings.music",
    "settings.vibration",
    "settings.reducedMotion",
    "settings.largeText",
    "settings.batterySaver",
};

// Walks the JSON depth first and adds the path of each value it reaches to `names`. The set is
// only added to, so repeated calls on different snapshots build a union. For {"plots": [{"index":
// 0}]} it adds "plots", "plots[]" and "plots[].index"; elements of one array share the "[]" path,
// so their number and order leave no trace.
void CollectNames(const nlohmann::json& value, const std::string& path, std::set<std::string>& names) {
    // The outermost call passes an empty path: the root has no name of its own, and its members
    // get no leading dot.
    if (!path.empty()) {
        names.insert(path);
    }
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            CollectNames(member, path.empty() ? key : path + "." + key, names);
        }
    } else if (value.is_array()) {
        // Only object elements are followed. A pair of numbers such as a position adds nothing
        // beyond the array's own name, and an empty array adds no member names, so "plots[].index"
        // needs a snapshot in which `plots` holds at least one object.
        for (const nlohmann::json& item : value) {
            if (item.is_object()) {
                CollectNames(item, path + "[]", names);
            }
        }
    }
}

// Collects names over a whole run, because some parts of the snapshot may be there only at certain
// moments: a published name has to turn up in one sample, not in all of them. The check goes one
// way, so names the snapshot has beyond the list do not fail it.
TEST(StateNames, EveryNameReadmePublishesIsInTheSnapshotOfAnAutoplayedRun) {
    PlomaTest::TempDir dir;
    AppOptions options;
    options.headless = true;
    options.languages = {"en"};  // the texts it reads, whatever the machine speaks
    options.autoplay = true;
    options.frames = 2400;  // the first sale and the tutorial's first steps
    options.dataDir = dir.path() / "data";
    std::set<std::string> seen;
    {
        // The order matters: prepare, attach the backend, load the first scene, run, then finish
        // while both session and backend still exist. The inner block destroys them before the
        // quit request is cancelled.
        GameSession session(options);
        ASSERT_EQ(session.Prepare(), EXIT_OK);
        Halden::HeadlessBackend backend({.screenSize = {540, 960}, .touchScreen = true});
        session.Attach(backend, nullptr);
        ASSERT_EQ(session.LoadFirstScene(), EXIT_OK);
        session.Run(
            backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); },
            [&] {
                // Every twentieth frame is enough: 2400 frames give about 120 snapshots. A name
                // present only between two samples would be missed.
                if (session.framesRun() % 20 == 0) {
                    CollectNames(session.Snapshot(backend), "", seen);
                }
            });
        EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_OK);
    }
    // The quit request is reached through a static function, not through the session, so it is
    // withdrawn here to keep it from reaching later tests in the same process.
    Halden::Application::CancelQuit();
    for (const std::string& name : PUBLISHED) {
        EXPECT_TRUE(seen.count(name) == 1) << "the snapshot no longer has \"" << name << "\"";
    }
}

TEST(StateNames, ReadmeStillPublishesEveryNameOfTheList) {
    std::ifstream readme(PLOMA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme.good());
    std::string row;
    for (std::string line; std::getline(readme, line);) {
        // The match is on the exact start of the table row, spacing included, so reformatting that
        // cell in the README fails the assertion below.
        if (line.starts_with("| `--state-out FILE` |")) {
            row = line;
        }
    }
    ASSERT_FALSE(row.empty()) << "README.md has no --state-out row";
    for (const std::string& name : PUBLISHED) {
        // Keeps what follows the last dot or bracket: "plots[].index" gives "index", while "money"
        // has neither and stays whole.
        const std::string last =
            name.substr(name.find_last_of(".]") == std::string::npos ? 0 : name.find_last_of(".]") + 1);
        // The backticks make it a whole-word match, so `minimum` would not count for `min`. Paths
        // with the same last part, such as "tractor.name" and "level.name", are both met by one
        // `name` in the row.
        EXPECT_NE(row.find("`" + last + "`"), std::string::npos) << "README does not name `" << last << "`";
    }
}

}  // namespace
