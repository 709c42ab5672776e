// The frame that changes the level: the game scene of level 3 in play,
// torn down and built again from its file (as the next-level button and a
// level reload do), with the frame that starts it.
#include <benchmark/benchmark.h>

#include "bench/game/AutoplayedGame.hpp"
#include "platform/runtime/Engine.hpp"

namespace {

const char* LEVEL_3 =
    R"({"gameData":{"currentLevelIndex":2,"currentMoney":300},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Windmill Hill","currentPlotsBoughtCount":4,"hasCompletedTutorial":true}]})";

void BM_LevelChangeFrame(benchmark::State& state) {
    PlomaBench::AutoplayedGame game("ploma-bench-level-change", LEVEL_3);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    game.Play(120);
    for (auto _ : state) {
        game.session().engine().RequestLoadScene("GameScene");
        game.Frame();
        state.PauseTiming();
        game.Play(60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelChangeFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
