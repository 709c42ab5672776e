// The autopilot plays the real game through the program, as a player would
// start it: headless, from an empty data folder, touches only.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/storage/TempDir.hpp"

using nlohmann::json;

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct AutoplayTest : ::testing::Test {
    PlomaTest::TempDir dir;

    struct Run {
        int exitCode = -1;
        std::string out;
        std::string err;
        json state;
    };

    // `name` keeps the run's files apart; the data folder is shared between runs.
    Run Play(const std::string& name, const std::string& args) const {
        const std::filesystem::path out = dir.path() / (name + ".out");
        const std::filesystem::path err = dir.path() / (name + ".err");
        const std::filesystem::path state = dir.path() / (name + ".json");
        const std::string command = "env LANGUAGE=en PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets") +
                                    " " + Quoted(PLOMA_EXECUTABLE) + " --headless --autoplay --data-dir " +
                                    Quoted((dir.path() / "data").string()) + " --state-out " +
                                    Quoted(state.string()) + " " + args + " >" + Quoted(out.string()) +
                                    " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        Run run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        const std::string text = ReadFile(state);
        run.state = json::parse(text.empty() ? "null" : text);
        return run;
    }
};

// Lines a clean run must not print.
void ExpectNoComplaints(const AutoplayTest::Run& run) {
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("warning"), std::string::npos) << line;
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
}

TEST_F(AutoplayTest, FromAFirstStartItSowsTakesTheHarvesterHarvestsAndSellsTheLoad) {
    // 80 s of game time: sowing the first plot takes a few seconds, growth 5,
    // harvesting a few more, then the drive to the truck and the payout.
    const Run run = Play("first", "--frames 4800");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectNoComplaints(run);
    const json& s = run.state;
    EXPECT_GE(s["crops"]["sownTotal"].get<int>(), 25);
    EXPECT_GE(s["crops"]["harvestedTotal"].get<int>(), 25);
    // Sold: the money came in, or went on the first upgrades and plot.
    const int owed = s["moneyInFlight"]["owed"].get<int>();
    int spentOn = s["level"]["plotsOwned"].get<int>() - 1;
    for (const auto& [name, upgrade] : s["upgrades"].items()) {
        spentOn += upgrade["bought"].get<int>();
    }
    EXPECT_TRUE(s["money"].get<int>() + owed > 0 || spentOn > 0) << s.dump();
    EXPECT_TRUE(s["autopilot"]["active"].get<bool>());
    // What was still flying to the counter is credited as the game ends.
    const json saved = json::parse(ReadFile(dir.path() / "data" / "GameSave"));
    EXPECT_EQ(saved["gameData"]["currentMoney"].get<int>(), s["money"].get<int>() + owed);
}

TEST_F(AutoplayTest, TheSameStartPlaysTheSameGame) {
    const Run a = Play("a", "--frames 1500 --data-dir " + Quoted((dir.path() / "a").string()));
    const Run b = Play("b", "--frames 1500 --data-dir " + Quoted((dir.path() / "b").string()));
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.state["tractor"], b.state["tractor"]);
    EXPECT_EQ(a.state["crops"], b.state["crops"]);
    EXPECT_EQ(a.state["money"], b.state["money"]);
}

TEST_F(AutoplayTest, ARealTouchTakesOverAndThePlayerSteersFromThen) {
    // A thumb goes down at frame 300 and holds to the right.
    std::ofstream(dir.path() / "thumb.txt") << "300 down 270 200\n310 move 370 200\n400 up\n";
    const Run run = Play("thumb", "--frames 420 --input " + Quoted((dir.path() / "thumb.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ploma: a touch: the autopilot stops and the player plays"), std::string::npos);
    EXPECT_FALSE(run.state["autopilot"]["active"].get<bool>());
    EXPECT_EQ(run.state["autopilot"]["goal"], "none");
    // Steered east by the player's thumb for the last 1.5 s.
    const float heading = run.state["tractor"]["heading"].get<float>();
    EXPECT_NEAR(heading, 90.0f, 10.0f);
    EXPECT_FALSE(run.state["pad"]["shown"].get<bool>());
}

}  // namespace

namespace {

// Level 1's plots, upgrades and goal were tuned for about 5 to 8 minutes of
// good play; the autopilot gets 10.
constexpr int LEVEL_ONE_BOUND_FRAMES = 10 * 60 * 60;

TEST_F(AutoplayTest, FromAnEmptyDataFolderItFinishesLevelOneAndStartsLevelTwoInTime) {
    const Run run =
        Play("level", "--fast --stop-at-level 2 --frames " + std::to_string(LEVEL_ONE_BOUND_FRAMES));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectNoComplaints(run);
    EXPECT_NE(run.out.find("ploma: level 2 reached after"), std::string::npos) << run.out;
    EXPECT_EQ(run.state["level"]["index"], 1);
    EXPECT_LT(run.state["frames"].get<int>(), LEVEL_ONE_BOUND_FRAMES);
    const json saved = json::parse(ReadFile(dir.path() / "data" / "GameSave"));
    EXPECT_EQ(saved["gameData"]["currentLevelIndex"], 1);
    EXPECT_EQ(saved["levels"][0]["currentPlotsBoughtCount"], 9);
    EXPECT_TRUE(saved["levels"][0]["hasCompletedTutorial"].get<bool>());
}

// Level 1 played to the start of level 2 in one go, and again cut into pieces
// of two game minutes, each a new process on the same data folder. The save
// keeps money, plots, upgrades and the tutorial, not the crops standing in the
// field nor the load on the trailer: a quit costs play time, not progress.
TEST_F(AutoplayTest, PlayCutIntoPiecesByQuittingEndsWhereUncutPlayEnds) {
    const std::string toLevelTwo =
        "--fast --stop-at-level 2 --frames " + std::to_string(LEVEL_ONE_BOUND_FRAMES);
    const Run uncut = Play("uncut", toLevelTwo + " --data-dir " + Quoted((dir.path() / "uncut").string()));
    ASSERT_EQ(uncut.exitCode, 0) << uncut.err;
    ASSERT_EQ(uncut.state["level"]["index"], 1) << uncut.out;
    const json uncutSave = json::parse(ReadFile(dir.path() / "uncut" / "GameSave"));

    constexpr int PIECE_FRAMES = 2 * 60 * 60;
    const std::string cutData = Quoted((dir.path() / "cut").string());
    int pieces = 0;
    int capacity = 0;  // the harvester's, by the end of level 1
    for (int played = 0; played < 2 * LEVEL_ONE_BOUND_FRAMES; played += PIECE_FRAMES) {
        const Run piece = Play(
            "cut" + std::to_string(++pieces),
            "--fast --stop-at-level 2 --frames " + std::to_string(PIECE_FRAMES) + " --data-dir " + cutData);
        ASSERT_EQ(piece.exitCode, 0) << piece.err;
        ExpectNoComplaints(piece);
        if (piece.state["level"]["index"] == 1) {
            break;
        }
        capacity = std::max(capacity, piece.state["collector"]["capacity"].get<int>());
    }
    EXPECT_GE(pieces, 3) << "cut at least twice";
    const json cutSave = json::parse(ReadFile(dir.path() / "cut" / "GameSave"));

    EXPECT_EQ(cutSave["gameData"]["currentLevelIndex"], 1);
    EXPECT_EQ(cutSave["levels"], uncutSave["levels"]) << "every plot of level 1 bought, the tutorial done";
    // Both pressed the next-level button as soon as it showed, so each carries
    // over what landed past the goal: less than one full load of the dearest crop.
    int dearest = 0;
    for (const char* crop : {"Wheat", "Corn", "Pumpkin"}) {
        const json asset =
            json::parse(ReadFile(std::string(PLOMA_SOURCE_DIR "/assets/data/") + crop + ".asset.json"));
        dearest = std::max(dearest, asset["price"].get<int>());
    }
    const int oneSale = capacity * dearest;
    EXPECT_LE(std::abs(cutSave["gameData"]["currentMoney"].get<int>() -
                       uncutSave["gameData"]["currentMoney"].get<int>()),
              oneSale);
    EXPECT_EQ(cutSave["harvestStat"], uncutSave["harvestStat"]) << "upgrades start again on every level";
    EXPECT_EQ(cutSave["movementStat"], uncutSave["movementStat"]);
}

TEST_F(AutoplayTest, KilledAtARandomMomentTheSaveIsWholeAndPlayGoesOn) {
    // Somewhere in the first half minute of real time, while it plays as fast as it can.
    std::random_device device;
    const int delayMs = 1500 + static_cast<int>(device() % 4000);
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    const std::filesystem::path data = dir.path() / "data";
    const std::string command = "env LANGUAGE=en PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets") + " " +
                                Quoted(PLOMA_EXECUTABLE) + " --headless --autoplay --fast --data-dir " +
                                Quoted(data.string()) + " >" + Quoted((dir.path() / "killed.out").string()) +
                                " 2>&1 & pid=$!; sleep " + std::to_string(delayMs / 1000.0) +
                                "; kill -9 $pid; wait $pid 2>/dev/null; true";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string stored = ReadFile(data / "GameSave");
    if (!stored.empty()) {
        // Whatever was written last, never half of it.
        EXPECT_TRUE(json::accept(stored)) << stored;
    }
    const Run next = Play("after", "--frames 1200");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ExpectNoComplaints(next);
    EXPECT_FALSE(std::filesystem::exists(data / "GameSave.damaged"));
    if (!stored.empty()) {
        EXPECT_NE(next.out.find("Loaded from: GameSave"), std::string::npos);
        const json before = json::parse(stored);
        const json after = json::parse(ReadFile(data / "GameSave"));
        EXPECT_EQ(after["gameData"]["currentLevelIndex"], before["gameData"]["currentLevelIndex"]);
        EXPECT_GE(after["levels"][0]["currentPlotsBoughtCount"],
                  before["levels"][0]["currentPlotsBoughtCount"]);
    }
    // The field comes back with the save, so the next run may start by cutting what stood.
    EXPECT_GT(next.state["crops"]["sownTotal"].get<int>() + next.state["crops"]["harvestedTotal"].get<int>(),
              0)
        << "play went on";
}

}  // namespace
