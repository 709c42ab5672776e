// Every level of the game played through by the autopilot from a fresh
// start, headless, each frame timed and its heap allocations counted: the
// frame-time table per level (p50, p99, max) and the frames that allocate
// once a level has run its first second (loading and warming up may). The
// level change's own frame is reported apart, as `changeus`. With
// PLOMA_ALLOCATION_STACKS=FILE it also says where those frames allocate
// (AllocationStacks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/game/AllocationStacks.hpp"
#include "bench/game/AutoplayedGame.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

constexpr int FIRST_SECOND = 60;
// Each level takes the autopilot 7 to 12 minutes of game time.
constexpr int MAX_FRAMES = 400'000;
// How often the level is read off the game's state (a snapshot costs more than a frame).
constexpr int LOOK_EVERY = 30;

const char* FRESH_START = R"({"gameData":{"currentLevelIndex":0,"currentMoney":0}})";

struct Frame {
    double micros = 0.0;
    std::size_t allocations = 0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_WholeGameAutoplayed(benchmark::State& state) {
    for (auto _ : state) {
        PlomaBench::AutoplayedGame game("ploma-bench-level-play", FRESH_START);
        if (!game.error().empty()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        std::vector<Frame> frames;
        frames.reserve(MAX_FRAMES);
        PlomaBench::AllocationStacks stacks;
        stacks.Mute(0, FIRST_SECOND);
        // The first frame of each level after the first.
        std::vector<std::size_t> changes;
        int level = 0;
        bool complete = false;
        while (frames.size() < MAX_FRAMES && !complete) {
            game.Look();
            stacks.BeginFrame(frames.size(), level);
            const PlomaTest::AllocationScope allocations;
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            stacks.EndFrame();
            frames.push_back({micros, allocations.count()});
            if (frames.size() % LOOK_EVERY != 0) {
                continue;
            }
            const nlohmann::json snapshot = game.session().Snapshot(game.backend());
            complete = snapshot["nextLevel"].value("farmComplete", false);
            if (const int index = snapshot["level"].value("index", level); index != level) {
                changes.push_back(frames.size());
                level = index;
                // The change is found late: its loading frames lie before.
                stacks.Mute(frames.size() - 2 * LOOK_EVERY, frames.size() + 4 * LOOK_EVERY + FIRST_SECOND);
            }
        }
        // The new level's scene loads around the look that saw its index
        // change: its frame is the one near that look that allocates most
        // (the longest may be the new level's first frame, after the load).
        for (std::size_t& change : changes) {
            const auto from = frames.begin() + static_cast<std::ptrdiff_t>(change - 2 * LOOK_EVERY);
            const auto to = frames.begin() +
                            static_cast<std::ptrdiff_t>(std::min(change + 4 * LOOK_EVERY, frames.size()));
            change = static_cast<std::size_t>(
                std::max_element(
                    from, to, [](const Frame& a, const Frame& b) { return a.allocations < b.allocations; }) -
                frames.begin());
        }
        changes.push_back(frames.size());
        std::size_t begin = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const std::size_t end = changes[i];
            std::vector<double> micros;
            std::size_t allocatingFrames = 0;
            std::size_t allocationCount = 0;
            // A level's first frame is the change (or the game's first); it is reported apart.
            for (std::size_t f = begin + 1; f < end; ++f) {
                micros.push_back(frames[f].micros);
                if (f - begin >= FIRST_SECOND && frames[f].allocations > 0) {
                    ++allocatingFrames;
                    allocationCount += frames[f].allocations;
                }
            }
            const std::string name = "L" + std::to_string(i + 1) + "_";
            state.counters[name + "frames"] = static_cast<double>(micros.size());
            state.counters[name + "p50us"] = Percentile(micros, 0.50);
            state.counters[name + "p99us"] = Percentile(micros, 0.99);
            state.counters[name + "maxus"] = Percentile(micros, 1.0);
            state.counters[name + "allocFrames"] = static_cast<double>(allocatingFrames);
            state.counters[name + "allocs"] = static_cast<double>(allocationCount);
            if (i > 0) {
                state.counters[name + "changeus"] = frames[begin].micros;
            }
            begin = end;
        }
        state.counters["farmComplete"] = complete ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_WholeGameAutoplayed)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
