// A load sold with scripted touches through the real game scene, and the
// money it earns kept in the save even when the game ends mid-payout; the
// recording sound device tells what a player heard of it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/storage/TempDir.hpp"
#include "tests/support/GameRun.hpp"

using nlohmann::json;

namespace {

// 15 wheat at 10.
constexpr int SALE = 150;

struct SaleDrive : ::testing::Test {
    PlomaTest::TempDir dir;

    using Plays = PlomaTest::Plays;

    // Runs the game for `frames` (with `script`, if any) as `./run --headless
    // --frames N` does, quitting as a player would at the end, and keeps the
    // snapshot of every frame, and in `heard` (when given) every sound played.
    std::vector<json> Run(const char* script, std::int64_t frames, Plays* heard = nullptr) {
        return PlomaTest::GameRun{
            .dataDir = dir.path() / "data", .frames = frames, .script = script, .heard = heard}
            .Snapshots();
    }
    int SavedMoney() const {
        std::ifstream file(dir.path() / "data" / "GameSave");
        return json::parse(file)["gameData"]["currentMoney"].get<int>();
    }
};

TEST_F(SaleDrive, AFullStripIsSoldAtThePadAndPaidInFull) {
    const std::vector<json> states = Run("sell_load.txt", 1400);
    // The frame the collector empties is the sale.
    std::size_t sale = 0;
    for (std::size_t i = 1; i < states.size() && sale == 0; ++i) {
        if (states[i].contains("collector") && states[i - 1].contains("collector") &&
            states[i - 1]["collector"]["count"] == 15 && states[i]["collector"]["count"] == 0) {
            sale = i;
        }
    }
    ASSERT_NE(sale, 0u) << "no sale";
    EXPECT_EQ(states[sale - 1]["trailer"]["crates"], json({{"Wheat", 3}}));
    EXPECT_EQ(states[sale]["moneyInFlight"]["owed"], SALE);
    // Credited ten at a time, to exactly the load's value.
    int money = 0;
    for (std::size_t i = sale; i < states.size(); ++i) {
        const int now = states[i]["money"];
        ASSERT_TRUE(now == money || now == money + 10) << "frame " << i << ": " << money << " -> " << now;
        money = now;
    }
    const json& last = states.back();
    EXPECT_EQ(last["money"], SALE);
    EXPECT_EQ(last["moneyInFlight"], json({{"owed", 0}, {"dollars", 0}}));
    EXPECT_EQ(last["trailer"]["visible"], false);
    EXPECT_EQ(last["truck"]["state"], "parked");
    std::vector<std::string> truck{"parked"};
    for (std::size_t i = sale; i < states.size(); ++i) {
        if (states[i]["truck"]["state"] != truck.back()) {
            truck.push_back(states[i]["truck"]["state"]);
        }
    }
    EXPECT_EQ(truck, (std::vector<std::string>{"parked", "out", "coming back", "parked"}));
    EXPECT_EQ(SavedMoney(), SALE);
}

TEST_F(SaleDrive, QuittingWhileTheDollarsFlyKeepsTheWholeSale) {
    const std::vector<json> states = Run("sell_load.txt", 1010);
    const json& last = states.back();
    ASSERT_GT(last["moneyInFlight"]["owed"].get<int>(), 0) << "the run must end mid-payout";
    EXPECT_LT(last["money"].get<int>(), SALE);
    EXPECT_EQ(SavedMoney(), SALE);
    const std::vector<json> again = Run(nullptr, 90);
    ASSERT_TRUE(again.back().contains("money"));
    EXPECT_EQ(again.back()["money"], SALE);
}

TEST_F(SaleDrive, TheSaleIsHeardFromTheCratesToTheLastDollarsRisingRun) {
    Plays heard;
    Run("sell_load.txt", 1400, &heard);
    std::map<std::string, int> count;
    std::vector<float> coins;
    for (const auto& play : heard) {
        ++count[play.clip];
        if (play.clip == "SoundCoin") {
            coins.push_back(play.pitch);
        }
    }
    EXPECT_EQ(count["SoundCrateLand"], 3) << "one crate for every five wheat";
    EXPECT_EQ(count["SoundTruck"], 1) << "the truck's engine while it is away";
    EXPECT_EQ(count["SoundTruckHorn"], 1);
    ASSERT_EQ(coins.size(), static_cast<std::size_t>(SALE / 10)) << "every dollar rings";
    for (std::size_t i = 1; i < coins.size(); ++i) {
        EXPECT_GE(coins[i], coins[i - 1]) << "dollar " << i;
    }
    EXPECT_NEAR(coins.back() / coins.front(), 2.0f, 1e-3f) << "the run climbs an octave and stays there";
}

}  // namespace
