#include <benchmark/benchmark.h>

#include "utility/halden/EaseUtility.hpp"

using Kitrell::HaldenUti::EaseUtility;

namespace {

// One Evaluate per frame and per moving thing (crops, points, dollars): sweep
// the clock across the span and a little past both ends, as the owners do.
void EvaluateSweep(benchmark::State& state, EaseUtility::Ease (*factory)(float, float, float, float)) {
    const EaseUtility::Ease ease = factory(1.5f, -0.8f, 3.5f, 0.0f);
    float time = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ease.Evaluate(time));
        time += 0.0167f;
        if (time > 4.0f) {
            time = 1.0f;
        }
    }
}

void BM_EaseLinear(benchmark::State& state) {
    EvaluateSweep(state, &EaseUtility::Linear);
}
void BM_EaseInOutQuad(benchmark::State& state) {
    EvaluateSweep(state, &EaseUtility::InOutQuad);
}
void BM_EaseInOutSine(benchmark::State& state) {
    EvaluateSweep(state, &EaseUtility::InOutSine);
}
void BM_EaseOutElastic(benchmark::State& state) {
    EvaluateSweep(state, &EaseUtility::OutElastic);
}
void BM_EaseInOutBounce(benchmark::State& state) {
    EvaluateSweep(state, &EaseUtility::InOutBounce);
}

// The same curve without the Ease object's function call, for comparison.
void BM_OutElasticStatic(benchmark::State& state) {
    float time = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EaseUtility::OutElasticEvaluate(1.5f, -0.8f, 3.5f, 0.0f, time));
        time += 0.0167f;
        if (time > 4.0f) {
            time = 1.0f;
        }
    }
}

}  // namespace

BENCHMARK(BM_EaseLinear);
BENCHMARK(BM_EaseInOutQuad);
BENCHMARK(BM_EaseInOutSine);
BENCHMARK(BM_EaseOutElastic);
BENCHMARK(BM_EaseInOutBounce);
BENCHMARK(BM_OutElasticStatic);
