// The autopilot's look at the game on a full field: the state snapshot it
// reads every other frame, taken on level 5 with all twelve plots owned,
// after a minute of the autopilot's play (the field sown, growing and being
// harvested). Only the snapshot is timed, with its teardown; the frames
// between snapshots are not.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/StateSnapshot.hpp"
#include "bench/game/AutoplayedGame.hpp"
#include "platform/runtime/Engine.hpp"

namespace {

constexpr int WARM_UP_FRAMES = 3600;

const char* FULL_LEVEL_5 =
    R"({"gameData":{"currentLevelIndex":4,"currentMoney":24100},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":100,"currentWidthIncrement":0.0,)"
    R"("currentMaxHarvestUpgradeIndex":10,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Windmill Hill","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Pond Farm","currentPlotsBoughtCount":12,"hasCompletedTutorial":true},)"
    R"({"levelName":"Golden Valley","currentPlotsBoughtCount":12,"hasCompletedTutorial":true}]})";

void BM_StateSnapshotFullField(benchmark::State& state) {
    PlomaBench::AutoplayedGame game("ploma-bench-snapshot", FULL_LEVEL_5);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    game.Play(WARM_UP_FRAMES);
    std::size_t members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Play(2);  // a look and a touch, as the session plays them
        state.ResumeTiming();
        const nlohmann::json snapshot =
            PlomaApp::StateSnapshot::Capture(game.session().engine(), game.backend());
        members += snapshot.size();
    }
    benchmark::DoNotOptimize(members);
    const nlohmann::json last = PlomaApp::StateSnapshot::Capture(game.session().engine(), game.backend());
    state.counters["level"] = last["level"]["index"].get<int>() + 1;
    state.counters["plots"] = static_cast<double>(last["plots"].size());
    state.counters["crops"] = last["crops"]["planted"].get<int>();
}
BENCHMARK(BM_StateSnapshotFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
