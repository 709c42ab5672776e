// The autopilot plays the real game through the program, as a player would
// start it: headless, from an empty data folder, touches only.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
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
        const std::string command =
            "env ASAN_OPTIONS=detect_leaks=0 PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets") + " " +
            Quoted(PLOMA_EXECUTABLE) + " --headless --autoplay --data-dir " +
            Quoted((dir.path() / "data").string()) + " --state-out " + Quoted(state.string()) + " " + args +
            " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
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
