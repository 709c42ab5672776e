// A load sold with scripted touches through the real game scene, and the
// money it earns kept in the save even when the game ends mid-payout.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
using nlohmann::json;

namespace {

// 15 wheat at 10.
constexpr int SALE = 150;

struct SaleDrive : ::testing::Test {
    PlomaTest::TempDir dir;

    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    // Each run is a process of its own: the progress holder starts again.
    static void Forget() {
        Orvane::Singleton::instance.reset();
        Orvane::Singleton::SetStore(nullptr);
    }

    // Runs the game for `frames` (with `script`, if any) as `./run --headless
    // --frames N` does, quitting as a player would at the end, and keeps the
    // snapshot of every frame.
    std::vector<json> Run(const char* script, std::int64_t frames) {
        Forget();
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = dir.path() / "data";
        if (script != nullptr) {
            options.input = std::filesystem::path(PLOMA_SOURCE_DIR) / "tests/app" / script;
        }
        GameSession session(options);
        EXPECT_EQ(session.Prepare(), EXIT_OK);
        Halden::HeadlessBackend backend(
            {.frameTime = 1.0f / 60.0f, .screenSize = {540, 960}, .touchScreen = true});
        session.Attach(backend, nullptr);
        EXPECT_EQ(session.LoadFirstScene(), EXIT_OK);
        std::vector<json> states;
        while (!session.Finished()) {
            session.Step(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); });
            states.push_back(session.Snapshot(backend));
        }
        EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_OK);
        return states;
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

}  // namespace
